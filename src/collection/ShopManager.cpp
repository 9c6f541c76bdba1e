/*
 * Offers one still locked candidate weapon at a time and counts the videos watched for it.
 * CheckFreePack picks the offer, WatchAdsFreeWeapon starts a video, and its reward callback runs
 * VideoWatched, which saves the count or, at the price, unlocks the weapon, pays the coins, opens
 * the popup and picks the next offer. Progress lives in the weapon's record, so it outlasts a
 * change of offer.
 */
#include "collection/ShopManager.h"

#include <fmt/format.h>

#include "collection/UICharacterManager.h"
#include "collection/UIWeaponElement.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/ScreenBinding.h"
#include "screens/menu/UIMenuManager.h"
#include "services/AdsManager.h"
#include "services/Constant.h"
#include "session/Manager.h"

namespace {

constexpr const char* kScreen = "ui/Collection.json";
constexpr int kCoinEffectPosition = 10;

// Null when no database is loaded or the position is outside the weapons list, so a candidate past
// the end is passed over in CheckFreePack.
CharacterDB* WeaponRecord(int weapon) {
  if (!Manager::database || weapon < 0 || weapon >= static_cast<int>(Manager::database->weapons.size())) return nullptr;
  return &Manager::database->weapons[static_cast<size_t>(weapon)];
}

}  // namespace

void ShopManager::Load(eng::FieldReader& fields) {
  fields.Read("candidates", candidates);
  for (int w : candidates)
    if (w < 0) fields.Fail("candidates", "weapon positions of zero or more");
}

void ShopManager::OnCreated() {
  eng::GameObject& root = *gameObject().root();
  // One picture per candidate, in the same order: CheckFreePack uses one index for both lists.
  for (int w : candidates) pictures_.emplace_back(&screens::Need(root, fmt::format("Offer Picture {}", w), kScreen));
  name_ = screens::Need(root, "txtOfferName", kScreen).GetComponent<eng::Label>();
  count_ = screens::Need(root, "txtOfferVideo", kScreen).GetComponent<eng::Label>();
  popup_ = &screens::Need(root, "popupFreeWeapon", kScreen);
  content_ = &screens::Need(root, "contentFreeWeapon", kScreen);
  screens::BindButtons(root, kScreen,
                       {{"ButtonWatchAdsFreeWeapon", screens::Call(this, &ShopManager::WatchAdsFreeWeapon)},
                        {"ButtonCloseFreeWeapon", screens::Call(this, &ShopManager::ClosePopupFreeWeapon)}});
  popup_->SetActive(false);
}

void ShopManager::OnFirstFrame() {
  CheckFreePack();
}

int ShopManager::PriceVideo(int weapon) const {
  if (UICharacterManager* screen = UICharacterManager::Find())
    for (auto& e : screen->weaponsData)
      if (e && e->index == weapon) return e->priceVideo;
  // Used when the screen isn't there or has no entry for the weapon.
  return 3;
}

void ShopManager::CheckFreePack() {
  std::vector<int> locked;
  for (int w : candidates)
    if (CharacterDB* r = WeaponRecord(w); r && !r->isUnlock) locked.push_back(w);
  // With nothing left to win, -1 makes WatchAdsFreeWeapon do nothing, and the offer is hidden.
  if (locked.empty()) {
    offered = -1;
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  for (auto& p : pictures_) p->SetActive(false);
  // An equal chance for each locked candidate. Range excludes its upper bound, so the index stays
  // inside the list.
  offered = locked[static_cast<size_t>(engine().random.Range(0, static_cast<int>(locked.size())))];
  const auto& names = Manager::Instance()->setting.listIdWeapon;
  name_->SetText(static_cast<size_t>(offered) < names.size() ? names[static_cast<size_t>(offered)] : "");
  count_->SetText(fmt::format("{}/{}", WeaponRecord(offered)->countVideo, PriceVideo(offered)));
  for (size_t i = 0; i < candidates.size(); ++i) pictures_[i]->SetActive(candidates[i] == offered);
}

void ShopManager::WatchAdsFreeWeapon() {
  screens::Click();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads || offered < 0) return;
  eng::Ref<ShopManager> self = this;
  // offered may change while the video runs, so the reward is tied to the weapon on offer at the
  // tap.
  int weapon = offered;
  ads->ShowRewardVideo(
      [self, weapon] {
        if (self) self->VideoWatched(weapon);
      },
      "ra_freeweapon_shop");
}

void ShopManager::VideoWatched(int weapon) {
  CharacterDB* record = WeaponRecord(weapon);
  if (!record || record->isUnlock || !Manager::database) return;  // a late reward for a weapon already won
  Database& d = *Manager::database;
  int price = PriceVideo(weapon);
  // The unlocking video is counted here too: at a price of 3 the record goes to 1 and 2 with a
  // save each, then to 3 and unlocks.
  ++record->countVideo;
  if (record->countVideo < price) {
    Manager::Instance()->SaveData();
    count_->SetText(fmt::format("{}/{}", record->countVideo, price));
    return;
  }
  record->isUnlock = true;
  d.Coin(d.Coin() + kBonusCoins);
  Manager::Instance()->SaveData();  // the weapon and its coins together
  Tessera::Constant::LogCoinFlow("free_weapon_shop", "in", kBonusCoins);
  // The record is already unlocked and saved; this only takes the padlock off the entry and leaves
  // it without a highlight.
  if (UICharacterManager* screen = UICharacterManager::Find())
    for (auto& e : screen->weaponsData)
      if (e && e->index == weapon) e->Unlock(false);
  if (UIMenuManager* menu = UIMenuManager::Instance()) menu->CallStartEffectCoin(kCoinEffectPosition, kBonusCoins);
  // Sprite names count from 1, so weapon 0 shows _1.
  if (eng::GameObject* icon = gameObject().root()->FindDescendant("imgFreeWeapon"))
    if (auto* image = icon->GetComponent<eng::UiImage>())
      image->SetSprite(fmt::format("{}/_{}", Manager::Instance()->weaponAtlas, weapon + 1));
  AnimationPopup::Instance()->ShowWithBackdrop(popup_.get(), content_.get());
  CheckFreePack();
}

void ShopManager::ClosePopupFreeWeapon() {
  screens::Click(true);
  AnimationPopup::Instance()->HideWithBackdrop(popup_.get(), content_.get());
}
