#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace eng {

// The unqualified class name of T, e.g. "Manager".
template <typename T>
std::string TypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                              std::free);
  std::string full = status == 0 && name ? name.get() : typeid(T).name();
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

// Single-instance controllers: Instance() returns the remembered instance while it lives; otherwise it
// searches the loaded scenes for a T, and failing that makes "<Type> (Singleton)" that survives loads.
// A destroyed instance counts as none, so the next call searches again.
template <typename T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (T* kept = instance_.get()) return kept;
    T* found = Engine::Get().template FindObjectOfType<T>();
    if (!found) {
      GameObject* holder = Engine::Get().CreateObject(TypeName<T>() + " (Singleton)");
      holder->DontDestroyOnLoad();
      found = holder->AddComponent<T>();
    }
    instance_ = found;
    return found;
  }
  // True while a live instance is remembered; does not search or create.
  static bool HasInstance() { return static_cast<bool>(instance_); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace eng
