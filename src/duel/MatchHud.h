#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "session/IGamePlayScreen.h"

namespace eng {
class FieldReader;
class GameObject;
class Label;
}  // namespace eng
class GameBegin;

// The minimal in-match screen of a round: it equips the weapons when the round starts, as the full
// in-match screen will, shows the countdown, says who took each round and, once the match is
// decided, flies the camera onto the winner and offers another match.
class MatchHud : public eng::Component, public IGamePlayScreen {
 public:
  eng::Ref<eng::GameObject> countdown;  // a Label
  eng::Ref<eng::GameObject> banner;     // a Label for round and match results
  float fightSeconds = 0.8f;            // how long "Fight!" stays once play begins

  // The round's and the match's ends, reported by the session.
  void ShowCountDownSurvival(int score) override;
  void CaculateTotalCoinReward(bool) override {}
  void ShowTextWinLose(bool isWin) override;
  void ProcessCameraEndGame(bool isPlayerWin) override;
  void ShowEndGameStoryMode(bool isWin) override;
  void ShowEndGameMultiplayerMode(bool isWin) override;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  void ShowBanner(const char* text);
  void ShowScore();
  void ShowMatchEnd(const char* text);

  eng::Ref<GameBegin> round_;
  eng::Ref<eng::Label> label_;
  float sincePlay_ = 0;
  int shown_ = -1;  // the number on screen, so the text is only rebuilt when it changes
  bool matchOver_ = false;
};
