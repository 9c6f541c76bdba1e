#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace eng {
class Button;
class GameObject;
class Label;
class Random;
class UiImage;
}  // namespace eng

// The free chest of the menu: opened for 2000 coins or after a video, it pays coins, gems, a weapon
// or a character; an item already owned can be drawn again for one more video. Each opening is one
// saved change: the price, the reward and the unlock are written together.
class UIFreeChestManager : public eng::Singleton<UIFreeChestManager> {
 public:
  static constexpr int kOpenPrice = 2000;

  enum class ChestKind { Coin, Weapon, Character, Gem };
  struct ChestDraw {
    ChestKind kind = ChestKind::Coin;
    int amount = 0;  // coins or gems; 0 for an item
  };
  // The chest's first draw: half coins, a fifth weapons, a fifth characters, a tenth gems.
  static ChestDraw DrawChest(eng::Random& random);
  // A character position by the weights: running sums, then the first sum reaching the draw.
  static int DrawWeighted(eng::Random& random, const std::vector<int>& weights);

  int coinReward = 0;
  int gemReward = 0;
  bool isReOpenWeapon = false;
  std::vector<int> rateOpenCharacter;  // one weight per catalogue character
  bool isCallEffectCoin = false;
  bool isCallEffectGem = false;
  bool isReadyFree = true;  // the video chest can always be opened

  void OpenFreeChestScreen();
  void CloseFreeChestScreen();
  void ButtonOpenChestByCoin();
  void ButtonOpenChestFree();
  void ButtonReOpen();
  void ButtonCloseFreeChest();

  // Shown and waiting for the player's re-open or claim.
  bool offersReOpen() const { return offersReOpen_; }
  int lastItem() const { return lastItem_; }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  void OpenChest(int price);
  void ShowItem(bool weapon, int index, bool duplicate);
  void ReOpen();
  void OpenPopup(eng::GameObject* backdrop, eng::GameObject* content);
  void ClosePopup(eng::GameObject* backdrop, eng::GameObject* content);
  eng::GameObject* Find(const char* name);

  eng::Ref<eng::GameObject> popup_, content_, popupReward_, contentReward_, itemPanel_, coinPanel_, gemPanel_,
      text50NewWeapon_;
  eng::Ref<eng::UiImage> imgItem_;
  eng::Ref<eng::Label> txtCoin_, txtGem_;
  eng::Ref<eng::Button> btnClaim_, btnReOpen_;
  bool offersReOpen_ = false;
  int lastItem_ = -1;
};
