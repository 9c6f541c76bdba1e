#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/AnimatorController.h"

namespace eng {

class GameObject;

// Plays named states of a controller on its object and the objects below it (UI elements or world
// objects alike). Play restarts a state from its beginning and shows its first pose at once; a
// state played once holds its last pose when it ends. When first active it plays the controller's
// default state (or "state" from content).
// Template fields: "controller" (content path) or inline "states" and "default"; "state";
// "unscaledTime" (runs while the time scale is 0, for pause menus).
class Animator : public Component {
 public:
  bool unscaledTime = false;
  std::function<void(const std::string& state)> onStateEnd;
  std::function<void(const std::string& state, const std::string& event)> onEvent;

  void Load(FieldReader& reader) override;
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // False (and a log line) when the controller has no such state; the current state then goes on.
  bool Play(const std::string& state);
  bool HasState(const std::string& state) const;
  const std::string& currentState() const { return state_; }
  // Seconds into the state over its duration; looping states count on past 1 with each loop.
  float normalizedTime() const;
  // A state is playing and, if it plays once, has not reached its end.
  bool IsPlaying() const { return clip_ && !ended_; }

  void OnActivated() override;
  void OnFrame() override;
  // Moves the current state on by seconds (the frame hook does this with the frame's time).
  void Advance(float seconds);

 private:
  void Sample(float time);
  void FireEvents(float from, float to, bool includeEnd);

  std::shared_ptr<const AnimatorController> controller_;
  std::string initialState_;
  const AnimationClip* clip_ = nullptr;
  std::string state_;
  std::vector<Ref<GameObject>> targets_;
  double time_ = 0;  // summed in double so a state ends on the frame its duration says
  bool ended_ = false;
  int playCount_ = 0;  // tells a callback's Play apart from the state that called it
};

}  // namespace eng
