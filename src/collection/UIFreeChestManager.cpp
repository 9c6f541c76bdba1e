/*
 * Runs the chest screen of the menu, from the draw to the moment the player takes the reward. The
 * coin button and the finished video both end in OpenChest, which draws, changes the balances or
 * unlocks, saves, and only then shows the result. An item that was already owned leads through
 * ShowItem to a re-open offer, and ReOpen draws once more after another video. The offer flag and
 * the last drawn position are shared by these steps, and the reward popup being active blocks a
 * new opening until it is closed. OnCreated has to run first, since it fills the references the
 * other methods use.
 */
#include "collection/UIFreeChestManager.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/menu/UIMenuManager.h"
#include "services/AdsManager.h"
#include "services/Constant.h"
#include "session/Manager.h"
#include "session/SoundManager.h"

namespace {

constexpr const char* kChestScreen = "ui/FreeChest.json";

}  // namespace

UIFreeChestManager::ChestDraw UIFreeChestManager::DrawChest(eng::Random& random) {
  // The upper bound of Range is exclusive, so r runs from 1 to 100: 1 to 50 is coins, 51 to 70 a
  // weapon, 71 to 90 a character and 91 to 100 gems. Coins come as 3000, 4000 or 5000 and gems as
  // 10, 15 or 20.
  int r = random.Range(1, 101);
  if (r <= 50) return {ChestKind::Coin, 1000 * random.Range(3, 6)};
  if (r <= 70) return {ChestKind::Weapon, 0};
  if (r <= 90) return {ChestKind::Character, 0};
  return {ChestKind::Gem, 5 * random.Range(2, 5)};
}

int UIFreeChestManager::DrawWeighted(eng::Random& random, const std::vector<int>& weights) {
  int total = 0;
  for (int w : weights) total += w;
  // An empty list or all zeros gives position 0, so a caller that indexes with the result must
  // rule out the empty list itself.
  if (total <= 0) return 0;
  // The draw starts at 1 so that a weight of zero is never chosen. With weights 1, 0, 3 the draw
  // is 1 to 4 and the sums are 1, 1, 4: a draw of 1 gives position 0, and 2 to 4 give position 2.
  int w = random.Range(1, total + 1);
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= w) return static_cast<int>(i);
  }
  return 0;
}

void UIFreeChestManager::Load(eng::FieldReader& fields) {
  fields.Read("rateOpenCharacter", rateOpenCharacter);
  for (int w : rateOpenCharacter)
    if (w < 0) fields.Fail("rateOpenCharacter", "weights of zero or more");
}

eng::GameObject* UIFreeChestManager::Find(const char* name) {
  return &screens::Need(gameObject(), name, kChestScreen);
}

void UIFreeChestManager::OnCreated() {
  popup_ = Find("popupFreeChest");
  content_ = Find("contentFreeChest");
  popupReward_ = Find("popupChestReward");
  contentReward_ = Find("contentChestReward");
  itemPanel_ = Find("chestItem");
  coinPanel_ = Find("chestCoin");
  gemPanel_ = Find("chestGem");
  text50NewWeapon_ = Find("text50NewWeapon");
  imgItem_ = Find("imgChestItem")->GetComponent<eng::UiImage>();
  txtCoin_ = Find("txtChestCoin")->GetComponent<eng::Label>();
  txtGem_ = Find("txtChestGem")->GetComponent<eng::Label>();
  btnClaim_ = Find("ButtonClaimChest")->GetComponent<eng::Button>();
  btnReOpen_ = Find("ButtonReOpen")->GetComponent<eng::Button>();
  // The weights follow the catalogue; a list that does not fit gives every character the same chance.
  size_t characters = Manager::Instance()->setting.listIdCharacter.size();
  // DrawWeighted returns a position in this list that is then used as a catalogue position, so
  // both must have the same length.
  if (rateOpenCharacter.size() != characters) rateOpenCharacter.assign(characters, 1);

  eng::Ref<UIFreeChestManager> self = this;
  auto call = [this](void (UIFreeChestManager::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(gameObject(), kChestScreen,
                       {
                           {"ButtonOpenChestByCoin", call(&UIFreeChestManager::ButtonOpenChestByCoin)},
                           {"ButtonOpenChestFree", call(&UIFreeChestManager::ButtonOpenChestFree)},
                           {"ButtonReOpen", call(&UIFreeChestManager::ButtonReOpen)},
                           {"ButtonClaimChest", call(&UIFreeChestManager::ButtonCloseFreeChest)},
                           {"ButtonCloseChestScreen", call(&UIFreeChestManager::CloseFreeChestScreen)},
                       });
  if (eng::GameObject* open = engine().Find("ButtonFreeChest"))
    if (auto* b = open->GetComponent<eng::Button>()) b->AddListener(call(&UIFreeChestManager::OpenFreeChestScreen));
  popup_->SetActive(false);
  popupReward_->SetActive(false);
  // The back key closes the upper layer first: the reward if it is showing, otherwise the chest
  // screen. The closure holds a Ref and tests it, because it is kept by another object and may be
  // called after this one is gone.
  BackkeyManager::Instance()->SetCloser(CurrentPopup::MenuFreeChest, [self] {
    if (!self || !self->popup_->activeSelf()) return false;
    if (self->popupReward_->activeSelf())
      self->ButtonCloseFreeChest();
    else
      self->CloseFreeChestScreen();
    return true;
  });
}

void UIFreeChestManager::OpenFreeChestScreen() {
  screens::Click();
  OpenPopup(popup_.get(), content_.get());
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuFreeChest);
}

void UIFreeChestManager::CloseFreeChestScreen() {
  if (popupReward_->activeSelf()) return;  // the reward is claimed first
  screens::Click(true);
  ClosePopup(popup_.get(), content_.get());
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
}

void UIFreeChestManager::ButtonOpenChestByCoin() {
  if (!Manager::database || popupReward_->activeSelf()) return;
  // The balance is checked here because OpenChest subtracts the price without looking at it.
  if (Manager::database->Coin() < kOpenPrice) {
    Manager::Instance()->ShowMessage(ResourceManager::GetString("not_enough_coins"));
    if (UIMenuManager* menu = UIMenuManager::Instance()) menu->OpenPopupFreeCoin();
    return;
  }
  screens::Click();
  OpenChest(kOpenPrice);
  Tessera::Constant::LogCoinFlow("open_chest_by_coin", "out", kOpenPrice);
  if (UIMenuManager* menu = UIMenuManager::Instance()) menu->RefreshBalances();
}

void UIFreeChestManager::ButtonOpenChestFree() {
  if (!isReadyFree || popupReward_->activeSelf()) return;
  screens::Click();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  eng::Ref<UIFreeChestManager> self = this;
  ads->ShowRewardVideo(
      [self] {
        // Tested again because time passes while the video runs: the screen may be gone, or
        // another reward may be showing that a new opening would overwrite.
        if (self && !self->popupReward_->activeSelf()) self->OpenChest(0);
      },
      "ra_open_free_chest");
}

void UIFreeChestManager::OpenChest(int price) {
  Database& d = *Manager::database;
  Manager* s = Manager::Instance();
  eng::Random& random = engine().random;
  ChestDraw draw = DrawChest(random);
  // Everything left from the previous opening is cleared first, since only the branch of the drawn
  // kind sets its own values again.
  coinReward = gemReward = 0;
  offersReOpen_ = false;
  lastItem_ = -1;
  itemPanel_->SetActive(false);
  coinPanel_->SetActive(false);
  gemPanel_->SetActive(false);
  bool duplicate = false;
  switch (draw.kind) {
    case ChestKind::Coin:
      coinReward = draw.amount;
      break;
    case ChestKind::Gem:
      gemReward = draw.amount;
      d.Gem(d.Gem() + gemReward);
      break;
    case ChestKind::Weapon:
    case ChestKind::Character: {
      isReOpenWeapon = draw.kind == ChestKind::Weapon;
      CharacterDB* entry = nullptr;
      // With no weapons, or no character weights, nothing is drawn: lastItem_ stays -1 and
      // ShowItem leaves the picture as it is.
      if (isReOpenWeapon && !d.weapons.empty()) {
        lastItem_ = random.Range(0, static_cast<int>(d.weapons.size()));
        entry = &d.weapons[static_cast<size_t>(lastItem_)];
      } else if (!isReOpenWeapon && !rateOpenCharacter.empty()) {
        lastItem_ = DrawWeighted(random, rateOpenCharacter);
        entry = s->GetCharacterByIndex(lastItem_);
      }
      // Must be read before the unlock on the next line, or every item would count as a duplicate.
      duplicate = entry && entry->isUnlock;
      if (entry) entry->isUnlock = true;
      break;
    }
  }
  // The balance is read afresh for each step, so price and prize add up: 2500 coins less 2000 plus
  // a prize of 3000 leaves 3500.
  d.Coin(d.Coin() - price);
  d.Coin(d.Coin() + coinReward);
  s->SaveData();  // price and reward together

  popupReward_->SetActive(true);
  AnimationPopup::Instance()->ShowPopup(*contentReward_, TypePopup::Scale);
  btnReOpen_->gameObject().SetActive(false);
  text50NewWeapon_->SetActive(false);
  btnClaim_->gameObject().SetActive(true);
  switch (draw.kind) {
    case ChestKind::Coin:
      coinPanel_->SetActive(true);
      txtCoin_->SetText(std::to_string(coinReward));
      // Only marks the effect as due; ButtonCloseFreeChest starts it when the player claims.
      isCallEffectCoin = true;
      Tessera::Constant::LogCoinFlow("open_free_chest", "in", coinReward);
      break;
    case ChestKind::Gem:
      gemPanel_->SetActive(true);
      txtGem_->SetText(std::to_string(gemReward));
      isCallEffectGem = true;
      Tessera::Constant::LogGemFlow("open_free_chest", "in", gemReward);
      break;
    case ChestKind::Weapon:
    case ChestKind::Character:
      ShowItem(isReOpenWeapon, lastItem_, duplicate);
      break;
  }
}

void UIFreeChestManager::ShowItem(bool weapon, int index, bool duplicate) {
  Manager* s = Manager::Instance();
  itemPanel_->SetActive(true);
  if (index >= 0) {
    // Weapon pictures are numbered from 1, so position 0 uses "_1", while characters are named by
    // their catalogue id.
    std::string sprite = weapon ? s->weaponAtlas + "/_" + std::to_string(index + 1)
                                : s->characterAtlas + "/" + s->setting.listIdCharacter[static_cast<size_t>(index)];
    imgItem_->SetSprite(sprite);
  }
  // Characters face the other way in the chest.
  imgItem_->gameObject().transform().SetLocalScale({weapon ? 1.0f : -1.0f, 1});
  // A duplicate shows the re-open button in place of the claim button. The flag is what
  // ButtonReOpen and ReOpen check, so it must change together with the buttons.
  offersReOpen_ = duplicate;
  btnReOpen_->gameObject().SetActive(duplicate);
  text50NewWeapon_->SetActive(duplicate && weapon);
  btnClaim_->gameObject().SetActive(!duplicate);
}

void UIFreeChestManager::ButtonReOpen() {
  if (!offersReOpen_) return;
  screens::Click();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  eng::Ref<UIFreeChestManager> self = this;
  ads->ShowRewardVideo(
      [self] {
        if (self) self->ReOpen();
      },
      "ra_reopen_free_chest");
}

void UIFreeChestManager::ReOpen() {
  if (!offersReOpen_ || !Manager::database) return;  // one re-open per duplicate
  // Cleared before the draw, so a second callback for the same offer does nothing.
  offersReOpen_ = false;
  Database& d = *Manager::database;
  eng::Random& random = engine().random;
  if (isReOpenWeapon) {
    if (d.weapons.empty()) return;
    // Half of the re-opens draw from all weapons and half only from the locked ones. With 4 of 10
    // locked, a new weapon comes up with a chance of 0.5 * 0.4 + 0.5 = 0.7.
    if (random.Range(0, 2) == 0) {
      lastItem_ = random.Range(0, static_cast<int>(d.weapons.size()));
    } else {
      std::vector<int> locked;
      for (size_t i = 0; i < d.weapons.size(); ++i)
        if (!d.weapons[i].isUnlock) locked.push_back(static_cast<int>(i));
      // When nothing is locked any more, lastItem_ keeps the duplicate from the first draw and
      // that weapon is shown again.
      if (!locked.empty()) lastItem_ = locked[static_cast<size_t>(random.Range(0, static_cast<int>(locked.size())))];
    }
    d.weapons[static_cast<size_t>(lastItem_)].isUnlock = true;
  } else {
    // Uses the same weights as the first draw, so a character that is already owned can come up
    // again.
    lastItem_ = DrawWeighted(random, rateOpenCharacter);
    if (CharacterDB* c = Manager::Instance()->GetCharacterByIndex(lastItem_)) c->isUnlock = true;
  }
  Manager::Instance()->SaveData();
  // Passed as no duplicate whatever was drawn, which brings back the claim button and ends the
  // chain of offers.
  ShowItem(isReOpenWeapon, lastItem_, false);
}

void UIFreeChestManager::ButtonCloseFreeChest() {
  if (!popupReward_->activeSelf()) return;
  screens::Click(true);
  UIMenuManager* menu = UIMenuManager::Instance();
  // The reward itself was booked and saved in OpenChest. Each flag is cleared as its effect
  // starts, so one opening plays it once.
  if (isCallEffectGem) {
    isCallEffectGem = false;
    menu->CallStartEffectGem(4, gemReward);
  }
  if (isCallEffectCoin) {
    isCallEffectCoin = false;
    menu->CallStartEffectCoin(3, coinReward);
  }
  // Withdraws an offer that was not used, so a video that ends after the claim finds nothing to
  // re-open.
  offersReOpen_ = false;
  ClosePopup(popupReward_.get(), contentReward_.get());
}

void UIFreeChestManager::OpenPopup(eng::GameObject* backdrop, eng::GameObject* content) {
  AnimationPopup::Instance()->ShowWithBackdrop(backdrop, content);
}

void UIFreeChestManager::ClosePopup(eng::GameObject* backdrop, eng::GameObject* content) {
  AnimationPopup::Instance()->HideWithBackdrop(backdrop, content);
}
