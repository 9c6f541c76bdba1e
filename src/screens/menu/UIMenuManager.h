#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/core/Vec2.h"

namespace eng {
class GameObject;
class Label;
class UiImage;
class Button;
}  // namespace eng
class EffectUpScore;

// The main menu "Menu1": the play modes, the settings, the timed and video coin gifts, the coin and
// gem counters with their flying pieces, the first gift after the tutorial and the rating and
// no-internet popups; the story button opens the story map. The collection screen (with the
// fighter preview), slot machine, free chest and seven-day login are screens of their own placed in
// this scene, which bind their menu buttons themselves, as do the ranking popup and the login
// (screens/ranking).
class UIMenuManager : public eng::Singleton<UIMenuManager> {
 public:
  // Scene values.
  double nextTime = 28800;  // seconds between two timed free-coin gifts
  std::vector<int> listValueFreeCoin{200, 300, 500, 800};
  int freeCoinAmount = 1000;

  bool freeCoin = false;
  bool oneClickButtonOnlineMode = false;
  bool closeRate = false;

  // The wall clock, replaceable by tests.
  static inline std::time_t (*Now)() = [] { return std::time(nullptr); };
  // "DateTimeFreeCoin" is written in this local form; "0" means never taken.
  static std::string FormatLocalTime(std::time_t t);
  static bool ParseLocalTime(const std::string& text, std::time_t& out);

  // Currency, for this and the other menu screens.
  void SetCoin(int amount);
  void SetGem(int amount);
  void SetCoinNoText(int amount);
  void SetGemNoText(int amount);
  void CallStartEffectCoin(int numberPos, int point);
  void CallStartEffectGem(int numberPos, int gem);
  void CallStartEffectGemSplash(int gem);
  void ScaleIconCoin();
  void ScaleIconGem();
  void RefreshBalances();

  // Buttons.
  void ButtonShowStoryMode();
  void ButtonShowSurvivalMode();
  // Survival with both players side by side.
  void ButtonSurvivalTwoPlayers();
  void ButtonQuickPlayMode();
  void ButtonMultiplayMode();
  void ButtonCustomDuel();
  void ButtonShowSetting();
  void ButtonCloseSetting();
  void ButtonMusic();
  void ButtonMusicOn();
  void ButtonMusicOff();
  void ChangeTypeControll1Hand();
  void ChangeTypeControll2Hand();
  void OpenPopupFreeCoin();
  void ClosePopupFreeCoin();
  void ClickButtonFreeCoin();
  void ClickButtonFreeCoinNoAds();
  void ClosePanelFistGift();
  void ShowPopupNoInternet();
  void ClosePopupNoInternet();
  void ShowPopRateUs();
  void ClosePopRate();
  void Rate_Star(int index);

  // The remaining wait of the timed gift as shown ("7:5:9"), for the label and tests.
  static std::string FormatRemaining(double seconds);
  static void AppendRemaining(std::string& out, double seconds);
  void RefreshFreeCoinTimer();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void StartSurvival(bool twoPlayers);
  void FirstVisitAfterTutorial();
  void RefreshMusic();
  void RefreshControls();
  void RefreshLadder();
  void MakeFreeCoinAvailable();
  void OpenPopup(eng::GameObject* backdrop, eng::GameObject* content);
  void ClosePopup(eng::GameObject* backdrop, eng::GameObject* content);
  void FlyPieces(eng::GameObject* pieces, eng::Vec2 start, eng::GameObject* end, bool randomStart);
  void Click(bool back = false);

  eng::GameObject* Find(const char* name);
  eng::Ref<eng::Label> textCoin_, textGem_, txtTimeCoolDown_;
  eng::Ref<EffectUpScore> coinCounter_, gemCounter_;
  eng::Ref<eng::UiImage> buttonMusic_;
  eng::Ref<eng::GameObject> button1HandSelected_, button2HandSelected_, popupSetting_, contentPopupSetting_,
      panelFirstGift_, contentFirstGift_, popupFreeCoin_, contentPopupFreeCoin_, popupNoInternet_,
      contentPopupInternet_, popupRate_, contentPopRate_, listEffectCoin_, listEffectGem_, posEndCoin_, posEndGem_;
  eng::Ref<eng::Button> btnFreeCoinNoAds_;
  std::vector<eng::Ref<eng::Button>> listBtnFreeCoin_;
  std::vector<eng::Ref<eng::GameObject>> posStartEffectCoin_, posStartEffectGem_;
  std::string musicOn_ = "ui/sound_off", musicOff_ = "ui/sound_on";
  bool starting_ = false;  // a mode was chosen: later taps wait for the scene switch
  bool showGift_ = false;
  int shownRemaining_ = -1;
  // The free coins' wait is looked at once a second, from the stamp read when it last changed, and
  // its text is written into the same buffer each time: an idle menu allocates nothing.
  std::time_t checkedAt_ = -1;
  std::time_t takenAt_ = 0;
  bool stampRead_ = false;
  std::string waitFormat_;
  std::string timerText_;
};
