#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class Label;
}  // namespace eng
class GameBegin;

// The minimal in-match screen of a round: it equips the weapons when the round starts, as the full
// in-match screen will, and shows the countdown until play begins.
class MatchHud : public eng::Component {
 public:
  eng::Ref<eng::GameObject> countdown;  // a Label
  float fightSeconds = 0.8f;            // how long "Fight!" stays once play begins

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  eng::Ref<GameBegin> round_;
  eng::Ref<eng::Label> label_;
  float sincePlay_ = 0;
  int shown_ = -1;  // the number on screen, so the text is only rebuilt when it changes
};
