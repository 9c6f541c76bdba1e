#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Collision.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {

class Engine;
class FieldReader;
class GameObject;
class Transform;

// A behaviour attached to an object. The engine calls the hooks in this order:
//   OnCreated      once, when the object is first active (after its build batch has set every field)
//   OnActivated    every time the component becomes enabled and active in hierarchy
//   OnFirstFrame   once, before the first OnStep or OnFrame, once enabled and active
//   OnStep         each physics step, before the physics world steps
//   contact and trigger hooks, after the physics world stepped, in a stable order
//   OnFrame        each frame, after the physics steps
//   OnDeactivated  every time it stops being enabled and active
//   OnDestroyed    once, at the end of the frame in which it or its object was destroyed
// Hooks are skipped for disabled components and inactive objects, except the once-only ones above.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ENG_POOLED_ALLOCATION

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Whether the class overrides a contact or trigger hook: physics calls only those.
  bool handlesContacts() const { return hooks_ & kContactHooks; }
  bool destroyed() const { return destroyed_; }
  LifeToken Life() const { return life_; }

  virtual void OnCreated() {}
  virtual void OnActivated() {}
  virtual void OnFirstFrame() {}
  virtual void OnStep() {}
  virtual void OnFrame() {}
  virtual void OnDeactivated() {}
  virtual void OnDestroyed() {}
  virtual void OnContactEnter(const Collision&) {}
  virtual void OnContactExit(const Collision&) {}
  virtual void OnTriggerEnter(const Collision&) {}
  virtual void OnTriggerExit(const Collision&) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // Reads template fields; called before OnCreated for components built from content.
  virtual void Load(FieldReader&) {}

  // Timed callbacks live as long as this component's object.
  int Invoke(std::function<void()> fn, float delaySeconds);
  int InvokeRepeating(std::function<void()> fn, float firstDelay, float interval);
  void CancelInvoke(int id);
  void CancelInvokes();
  // Routines end when the object is deactivated or destroyed, or when stopped here.
  int StartRoutine(Routine routine);
  void StopRoutine(int id);
  void StopAllRoutines();

 private:
  friend class Engine;
  friend class GameObject;
  // The per-step, per-frame and contact hooks a class overrides: the engine calls only those.
  enum : uint8_t { kStepHook = 1, kFrameHook = 2, kContactHooks = 4 };
  template <typename T>
  static constexpr uint8_t HooksOf() {
    using Touch = void (Component::*)(const Collision&);
    bool contacts =
        !std::is_same_v<decltype(&T::OnContactEnter), Touch> || !std::is_same_v<decltype(&T::OnContactExit), Touch> ||
        !std::is_same_v<decltype(&T::OnTriggerEnter), Touch> || !std::is_same_v<decltype(&T::OnTriggerExit), Touch>;
    return (std::is_same_v<decltype(&T::OnStep), void (Component::*)()> ? 0 : kStepHook) |
           (std::is_same_v<decltype(&T::OnFrame), void (Component::*)()> ? 0 : kFrameHook) |
           (contacts ? kContactHooks : 0);
  }
  // A small number per concrete class, given on first use: the engine keeps its live components by it.
  static uint32_t NextClassId();
  template <typename T>
  static uint32_t ClassIdOf() {
    static const uint32_t id = NextClassId();
    return id;
  }

  GameObject* owner_ = nullptr;
  uint64_t serial_ = 0;  // attach order, for the hook lists
  uint32_t class_ = 0;   // ClassIdOf its concrete class
  static constexpr uint32_t kNotIndexed = UINT32_MAX;
  uint32_t classSlot_ = kNotIndexed;                        // its place in the engine's list of that class
  uint8_t hooks_ = kStepHook | kFrameHook | kContactHooks;  // unknown classes get every hook
  uint8_t listed_ = 0;                                      // the hook lists it is on
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnActivated ran and OnDeactivated has not yet
  bool destroyed_ = false;
  LifeToken life_ = MakeLifeToken();
};

// dynamic_cast<T*> for components, remembering for each class of component what it gave: a class
// always casts the same way, and components are looked up in every step and every frame, where
// walking the class hierarchy (its type names compared as strings) was the cost. A table of N entries
// indexed by the class's type address keeps the classes met last; another class landing on the same
// entry replaces it, so a miss only costs the cast.
template <typename T, size_t N>
class CastTable {
 public:
  T* Find(Component* c) {
    const std::type_info* type = &typeid(*c);
    Known& entry = known_[(reinterpret_cast<std::uintptr_t>(type) >> 3) % N];
    if (entry.type != type) {
      T* t = dynamic_cast<T*>(c);
      entry = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA};
      return t;
    }
    return entry.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry.offset);
  }

 private:
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from the component to its T, or kNotA
  };
  std::array<Known, N> known_{};
};

// GetComponent's cast: an object holds few classes, so a small table per T is enough.
template <typename T>
T* ComponentCast(Component* c) {
  thread_local CastTable<T, 32> table;
  return table.Find(c);
}

}  // namespace eng
