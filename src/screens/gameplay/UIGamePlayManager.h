#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/core/Vec2.h"
#include "session/IGamePlayScreen.h"

namespace eng {
class Camera;
class GameObject;
class Label;
class UiImage;
class Button;
}  // namespace eng
class EffectUpScore;
class GameBegin;
class barre;

// The screen over every round of "GamePlay": the countdown, the top bar with names, portraits and
// round markers, the pause popup, the first-play choice of control scheme, the round coins, the
// revival offer and the end-of-match panel with double coins, replay, rematch and home.
// Made afresh with each round's scene; what outlives a round is the session's.
class UIGamePlayManager : public eng::Singleton<UIGamePlayManager>, public IGamePlayScreen {
 public:
  float timeCountDownRevival = 5;  // seconds
  float fightSeconds = 0.8f;       // how long "FIGHT!" stays once play begins

  int coinRewardStory = 0;
  float coinFactorSurvivalWin = 10;  // coins per point of survival score
  int coinRewardSurvival = 0;
  bool isWatchedX2Coin = false;
  bool isPlayerWin = false;
  bool player1Win = false;
  bool oneClickButtonOnlineMode = false;
  bool checkAnimLoading = false;
  int indexWeaponEnemy = 0;

  // The session's calls at the end of rounds and matches.
  void ShowCountDownSurvival(int score) override;
  void CaculateTotalCoinReward(bool isPlayerWin) override;
  void ShowTextWinLose(bool isWin) override;
  void ProcessCameraEndGame(bool isPlayerWin) override;
  void ShowEndGameStoryMode(bool isWin) override;
  void ShowEndGameMultiplayerMode(bool isWin) override;

  // Buttons, and the back key.
  void ButtonPause();
  void ButtonResum();
  void ButtonHome();
  void ButtonHomeEndGame();
  void ButtonNoThank();
  void ButtonWatchAdsSurvival();
  // The survival end panel, after the revival was refused: coins for the score.
  void ProcessEndGameSurvival();
  void ShowEndGameSurvivalMode();
  void ButtonSelectControl(bool isOneHand);
  void ButtonMusicOn();
  void ButtonMusicOff();
  void ButtonReplay();
  void ButtonContinueStory();
  void ButtonX2Coin();
  void ButtonTryCharacterAndWeapon();
  void ScaleIconCoin();
  void CallStartEffectCoin(int point);
  void CallStartEffectCoinDefault(int point);

  // The rating prompt, its gift, the free VIP weapon offer and the emotion bubbles.
  void CheckShowRate(bool isWin);
  void ShowPopupRateGift();
  void ClosePopupRateGift();
  void ShowPopRateUs();
  void Rate_Star(int index);
  void ClosePopRate();
  void CheckShowFreeVipWeapon();
  void SelectVipWeapon(int index);
  void CloseFreeVipWeapon();
  void OpenPopupEmotion(int player);
  void ClosePopupEmotion(int player);
  void ClickEmotion(int player, int index);
  bool closeRate = false;
  bool showFreeVipWeapon = false;
  std::vector<int> vipWeapons{34, 2};  // weapon numbers the offer's buttons pass
  // Off for a match started straight from the command line.
  static inline bool offerFreeVipWeapon = true;

  bool endPanelShown() const;
  bool revivalShown() const;
  bool pauseShown() const;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  eng::GameObject* Find(const char* name);
  bool indexedNames_ = false;  // Find reads the names gathered at creation
  void SetupTopBar();
  void RefreshMusicButtons();
  void ShowEndPanel(bool isWin);
  void ShowButtonReplay();
  void ShowButtonContinue();
  void ShowButtonReplayQuickplayLose();
  void ActionShowAds(std::function<void()> actionDone);
  void LeaveForMenu(bool fromPause);
  void UpdateCountdown();
  void ShowScore();
  void Click();
  eng::Routine RevivalOffer(int score);
  eng::Routine RandomEmotionAI(float time);
  eng::Routine RateThanks();
  void ShowBubble(int player, int index);
  void PlaceBubbles();
  void AgeBubbles();
  void FlyCoins(eng::Vec2 start, bool randomStart);

  eng::Ref<GameBegin> round_;
  eng::Ref<eng::Label> countdown_, textCoinReward_, textScore_, textX2CoinInButton_, textCountDownRevival_;
  eng::Ref<EffectUpScore> coinCounter_;
  eng::Ref<eng::UiImage> buttonMusicOn_, buttonMusicOff_, imgBGRevival_;
  eng::Ref<eng::GameObject> selectControl_, poupPause_, contentPopupPause_, uiEndGame_, popupRevival_,
      textNoThankRevival_, textWinEndGame_, textLoseEndGame_, listEffectCoin_, posEndCoin_, posStartEffectCoin_;
  std::vector<eng::Ref<eng::GameObject>> listUIDisableEndGameStory_;
  float sincePlay_ = 0;
  int shown_ = -1;
  float revivalLeft_ = 0;
  int revivalShown_ = -1;
  bool revivalCounting_ = false;
  int revivalRoutine_ = 0;
  eng::Ref<eng::GameObject> popRate_, popRateGift_, popupFreeVipWeapon_, contentPopupFreeVipWeapon_;
  eng::Ref<eng::GameObject> popupEmotion_[2], bubbles_[2], heads_[2];
  eng::Ref<eng::GameObject> shownBubble_[2];
  float bubbleAge_[2] = {0, 0};
  int rateRoutine_ = 0;
  bool computerOnly_ = false;
  eng::Ref<eng::Camera> camera_;
};
