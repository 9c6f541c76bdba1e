#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/ui/Easing.h"
#include "platform/ui/Tween.h"

namespace eng {

class Engine;
class GameObject;

// Tweens of transforms and values, advanced once a frame after frame hooks, timers and routines.
// Every tween has a target object: it stops silently (no completion) when that object is destroyed,
// and Kill(target) stops all of an object's tweens. Start values are read when a tween starts moving.
// Durations are in seconds of scaled time unless the tween is marked real-time.
class Tweens : public EngineSystem {
 public:
  // The engine's tween system; throws std::logic_error when InstallUi was not called.
  static Tweens& Get();

  Tween Move(GameObject& target, Vec2 worldTo, float duration);
  Tween MoveLocal(GameObject& target, Vec2 to, float duration);
  Tween MoveLocalX(GameObject& target, float to, float duration);
  Tween MoveLocalY(GameObject& target, float to, float duration);
  Tween Scale(GameObject& target, Vec2 to, float duration);
  // A number from one value to another, handed to onUpdate every frame (camera size, fills, offsets).
  Tween Value(GameObject& target, float from, float to, float duration, std::function<void(float)> onUpdate);
  Tween ColorTo(GameObject& target, Color from, Color to, float duration, std::function<void(Color)> onUpdate);

  void Kill(GameObject& target);
  bool IsTweening(const GameObject& target) const;
  size_t count() const { return tweens_.size(); }

  void LateFrame() override;

 private:
  friend class Tween;
  struct Record {
    int id = 0;
    Ref<GameObject> target;
    float duration = 0, delay = 0;
    double elapsed = 0;  // frame times are floats: summed in double so a 1 s tween ends on frame 50
    Easing easing = Easing::Linear;
    bool realTime = false, waiting = false, started = false, done = false;
    long long firstFrame = 0;          // not advanced before this frame
    std::function<void()> begin;       // reads the start value
    std::function<void(float)> apply;  // eased progress -> target
    std::function<void()> onComplete;
    std::vector<int> next;
  };

  Tween Add(GameObject& target, float duration, std::function<void()> begin, std::function<void(float)> apply);
  Record* Find(int id) const;
  void KillRecord(Record& r);
  void Release(Record& r);

  std::vector<std::unique_ptr<Record>> tweens_;
  int nextId_ = 1;
  bool updating_ = false;
};

}  // namespace eng
