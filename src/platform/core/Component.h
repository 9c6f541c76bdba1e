#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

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
  // The per-step and per-frame hooks a class overrides: the engine calls only those.
  enum : uint8_t { kStepHook = 1, kFrameHook = 2 };
  template <typename T>
  static constexpr uint8_t HooksOf() {
    return (std::is_same_v<decltype(&T::OnStep), void (Component::*)()> ? 0 : kStepHook) |
           (std::is_same_v<decltype(&T::OnFrame), void (Component::*)()> ? 0 : kFrameHook);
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
  uint32_t classSlot_ = kNotIndexed;        // its place in the engine's list of that class
  uint8_t hooks_ = kStepHook | kFrameHook;  // unknown classes get every hook
  uint8_t listed_ = 0;                      // the hook lists it is on
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnActivated ran and OnDeactivated has not yet
  bool destroyed_ = false;
  LifeToken life_ = MakeLifeToken();
};

}  // namespace eng
