#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Component;
class GameObject;

// Maps the class names that content files use to constructors. Each module registers its
// components once at start-up (explicitly, so static libraries keep them).
class ComponentRegistry {
 public:
  using Maker = std::function<Component*(GameObject&)>;
  static ComponentRegistry& Global();

  template <typename T>
  void Add(const std::string& name);
  Component* Make(const std::string& name, GameObject& object) const;
  // The maker of a class, or null; it stays valid while the registry lives.
  const Maker* Find(const std::string& name) const {
    auto it = makers_.find(name);
    return it == makers_.end() ? nullptr : &it->second;
  }
  bool Has(const std::string& name) const { return makers_.count(name) != 0; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Maker> makers_;
};

}  // namespace eng

#include "platform/core/GameObject.h"

template <typename T>
void eng::ComponentRegistry::Add(const std::string& name) {
  makers_[name] = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
}
