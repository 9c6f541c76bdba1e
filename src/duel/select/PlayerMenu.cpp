/*
 * Draws one side of the selection screen and runs its preview skins. Load supplies the side and
 * the name suffix that OnCreated needs for its lookups; after that Refresh copies the controller's
 * picks into the view. The preview skin is kept apart from those picks: skinID holds the step
 * shown, and ApplySkin shows it and writes it to the store if it is open.
 */
#include "duel/select/PlayerMenu.h"

#include <fmt/format.h>

#include "duel/match/GameManager.h"
#include "duel/select/MenuClick.h"
#include "duel/select/skin.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "services/AdsManager.h"

namespace {
// The difficulty bar grows by this width per computer level.
constexpr float kBarPerLevel = 146;
constexpr float kBarHeight = 120;

const char* StoreKey(bool isB) {
  return isB ? "left_skin" : "right_skin";
}
}  // namespace

void PlayerMenu::Load(eng::FieldReader& fields) {
  fields.Read("isB", isB);
  fields.Read("suffix", suffix);
  fields.Read("skins", skins);
  // ApplySkin indexes this list by skinID without a check, and skinID runs from 0 to kSkinCount -
  // 1, so the size has to match exactly.
  if (skins.size() != kSkinCount) fields.Fail("skins", "four preview skins");
}

void PlayerMenu::OnCreated() {
  eng::GameObject& o = gameObject();
  auto need = [&](const char* name) {
    eng::GameObject* c = o.FindDescendant(name + suffix);
    if (!c) throw eng::ContentError(MenuClick::kFile, o.name(), fmt::format("an object named {}{}", name, suffix));
    return c;
  };
  preview_ = need("Preview")->GetComponent<eng::Figure>();
  lockSkin_ = need("Lock Skin");
  name_ = need("Name")->GetComponent<eng::Label>();
  difficulty_ = need("Difficulty");
  difficultyBar_ = need("Difficulty Bar")->GetComponent<eng::UiRect>();
  weaponIcon_ = need("Weapon Icon")->GetComponent<eng::UiImage>();
  colour_ = need("Colour")->GetComponent<eng::UiImage>();
  accessory_ = need("Accessory")->GetComponent<skin>();
  accessoryLock_ = need("Accessory Lock");
  if (!preview_ || !name_ || !difficultyBar_ || !weaponIcon_ || !colour_ || !accessory_)
    throw eng::ContentError(MenuClick::kFile, o.name(),
                            "Preview with a Figure, Name with a Label, images and an Accessory skin");
  accessory_->isB = isB;
  std::string stored = GetSkins(isB);
  // A stored name that matches none of the skins, or none stored at all, leaves skinID at its
  // default of step 0.
  for (int i = 0; i < kSkinCount; ++i)
    if (skins[i] == stored) skinID = i;
  ApplySkin();
  preview_->SetAnimation(fmt::format("Idle_0{}", engine().random.Range(1, 3)), true);
  if (GameManager* gm = GameManager::instance.get()) Refresh(*gm);
}

std::string PlayerMenu::GetSkins(bool isB) {
  return eng::KeyValueStore::Main().GetString(StoreKey(isB), "");
}

bool PlayerMenu::SkinLocked() const {
  // Step 0 is open without any stored flag. The others count as locked until their key, such as
  // skin_2, holds 1.
  return skinID != 0 && eng::KeyValueStore::Main().GetInt(fmt::format("skin_{}", skinID)) != 1;
}

void PlayerMenu::OnChangeSkins(int direction) {
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: from step 0, -1 gives -1, then 3, the last skin. From step 3, +1 wraps to 0.
  skinID = ((skinID + direction) % kSkinCount + kSkinCount) % kSkinCount;
  ApplySkin();
  preview_->SetToSetupPose();
}

void PlayerMenu::ApplySkin() {
  if (!preview_) return;
  preview_->SetSkin(skins[skinID]);
  bool locked = SkinLocked();
  lockSkin_->SetActive(locked);
  // A locked skin can be looked at but is not stored, so the stored choice remains the last open
  // one shown.
  if (!locked) eng::KeyValueStore::Main().SetString(StoreKey(isB), skins[skinID]);
}

void PlayerMenu::OnUnLockSkinClick() {
  if (!SkinLocked()) return;
  eng::Ref<PlayerMenu> self = this;
  // The step is copied because the player may move to another skin before the reward arrives. The
  // reward opens the skin that was asked for, and the view is redrawn only if that skin is still
  // the one shown.
  int id = skinID;
  auto open = [self, id] {
    eng::KeyValueStore::Main().SetInt(fmt::format("skin_{}", id), 1);
    if (self && self->skinID == id) self->ApplySkin();
  };
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardVideo(open, "ra_unlock_skin");
}

void PlayerMenu::Refresh(const GameManager& gm) {
  if (!preview_) return;  // not set up yet: its view has not been shown
  int weapon = isB ? gm.weaponB : gm.weaponR;
  // Weapon 0 is the random choice and has its own picture; weapon 5 uses weapons/_5.
  weaponIcon_->SetSprite(weapon == 0 ? "select/random" : fmt::format("weapons/_{}", weapon));
  colour_->color = isB ? gm.skinColor : gm.skinColor2;
  int face = isB ? gm.AccesorieB : gm.AccesorieR;
  accessory_->num = face;
  // Set from the controller's lock state on every redraw, so an accessory just opened loses its
  // lock picture with the next Refresh.
  accessory_->Accessible = !GameManager::FaceLocked(face);
  accessory_->gameObject().GetComponent<eng::UiImage>()->SetSprite(fmt::format("select/face_{}", face));
  accessoryLock_->SetActive(!accessory_->Accessible);
  if (isB) {
    name_->SetText("Player 1");
    difficulty_->SetActive(false);
    return;
  }
  // Player 2: the computer's level, or the second player.
  difficulty_->SetActive(gm.OnePlayer);
  if (gm.OnePlayer) {
    name_->SetText(fmt::format("AI Lv{}", gm.AiLevel));
    // The width follows the level directly: level 3 gives 3 * 146 = 438.
    difficultyBar_->SetSize({gm.AiLevel * kBarPerLevel, kBarHeight});
  } else {
    name_->SetText(gm.player2Label);
  }
}
