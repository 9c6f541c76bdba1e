#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace eng {
class GameObject;
class Figure;
}  // namespace eng

// The loading screens, kept across scene loads: the normal one shown before a match, and the
// "online" matchmaking one that finds an opponent profile and then starts the match itself. Each ends
// with its end animation on the first frame of the next scene.
// The opponent is a real player's profile from the leaderboard server (ServicesManager); when the
// server does not answer in time, one of the stand-ins in content/online/opponents.json.
class LoadingAnim : public eng::Singleton<LoadingAnim> {
 public:
  float time = 3;  // seconds from the end animation to hiding
  std::string idPlayer = "char_default", idPlayer2 = "char_default";
  std::string online_idPlayer = "char_default", online_idPlayer2 = "char_default";

  void CallStartLoading();
  void CallEndLoading();
  void CallStartLoadingOnline();
  void CallEndLoadingOnline();
  void DisableLoading();
  void ButtonBackMenu();
  void NoticeAdsInter();
  void NoticeAdsReward();

  bool loadingShown() const;
  bool onlineShown() const;
  // The opponent the matchmaking screen found, for the in-match top bar.
  const std::string& opponentName() const { return opponentName_; }
  const std::string& opponentCountry() const { return opponentCountry_; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  void SetPreviews(eng::GameObject* screen, std::string& left, std::string& right);
  void Open(eng::GameObject* screen);
  void End(eng::GameObject* screen);
  void PickOpponent();
  eng::Routine Matchmaking();

  eng::Ref<eng::GameObject> root_, loading_, online_, notice_;
  std::string shownIn_;  // the scene a screen was opened in: the next one ends it
  std::string opponentName_, opponentCountry_;
  int matchRoutine_ = 0;
  int hideTimer_ = 0;
};
