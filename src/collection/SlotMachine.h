#pragma once
#include <array>
#include <string>

#include "collection/RewardSlotMachine.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace eng {
class Button;
class FieldReader;
class GameObject;
class Label;
class Random;
class UiImage;
}  // namespace eng

// The menu's slot machine: three reels, a free spin every two hours, coin and video spins, jackpots
// for three equal symbols, small coin payouts otherwise, and a bonus character after thirty spins.
// A spin is paid and saved the moment it is drawn (price, count and reward in one save); the reels
// only reveal it, so quitting during their run neither loses the reward nor pays it twice.
class SlotMachine : public eng::Singleton<SlotMachine> {
 public:
  static constexpr int kSpinPrice = 2000;

  double nextTime = 7200;  // seconds between free spins

  RewardSlotMachine line1 = RewardSlotMachine::Coin, line2 = RewardSlotMachine::Coin, line3 = RewardSlotMachine::Coin;
  int rand1 = 0, rand2 = 0, rand3 = 0;
  int totalReward = 0;
  bool nohu = false;
  bool freeSpin = false;
  bool isCallEffectCoin = false, isCallEffectGem = false;

  struct Reels {
    RewardSlotMachine line1, line2, line3;
    int rand1, rand2, rand3;
    bool Jackpot() const { return line1 == line2 && line2 == line3; }
  };
  // The reel draw; a video spin's third reel draws from one value more, so its wing jackpot is a
  // little likelier.
  static Reels DrawReels(eng::Random& random, bool buttonAds);
  // The coins a spin without three equal symbols pays: ten times a draw per symbol shown.
  static int DrawPlainPayout(eng::Random& random, const Reels& reels);
  static int DrawJackpotCoins(eng::Random& random) { return 1000 * RangeIncl(random, 5, 10); }
  static int DrawJackpotGems(eng::Random& random) { return 10 * RangeIncl(random, 5, 15); }
  // Where each symbol sits on its strip, as a fraction of the strip.
  static float StripPosition(RewardSlotMachine symbol);

  void OpenSlotMachine();
  void ButtonCoin();
  void ButtonAds();
  void ClosePopupReward();
  void GetReward30();
  void CloseReward30();
  void CloseSlotMachine();
  void CallStart(bool buttonAds);

  bool spinning() const { return spinning_; }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  static int RangeIncl(eng::Random& random, int min, int max);
  void RefreshFreeSpin();
  void MakeFreeSpinAvailable();
  void RefreshReward30();
  void RunReels();
  void ShowResult();
  void SetSpinButtons(bool interactable);
  void ShowSymbol(int reel, RewardSlotMachine symbol);
  void Spin(bool buttonAds, bool free);
  void OpenPopup(eng::GameObject* backdrop, eng::GameObject* content);
  void ClosePopup(eng::GameObject* backdrop, eng::GameObject* content);
  eng::GameObject* Find(const char* name);

  eng::Ref<eng::GameObject> popup_, content_, badgeFreeSpin_, popupReward_, contentReward_, popupReward30_,
      contentReward30_;
  std::array<eng::Ref<eng::GameObject>, 5> rewardPanels_;
  eng::Ref<eng::UiImage> imgWeapon_, imgCharacter_, imgWing_;
  std::array<eng::Ref<eng::UiImage>, 3> lineRunning_;
  eng::Ref<eng::Label> txtCoin_, txtGem_, txtTime_, txtReward30_;
  eng::Ref<eng::Button> btnCoin_, btnAds_, btnReward30_;
  bool spinning_ = false;
  bool closing_ = false;
  double spinStart_ = 0;
  bool revealed_ = true;
  std::string rewardSprite_;  // the unlocked item's picture, for the reward popup
  int shownRemaining_ = -1;
};
