/*
 * Wires the selection screen's buttons to the duel controller and redraws the screen from it.
 * OnCreated finds the objects by name and attaches the listeners; these change the controller, and
 * Refresh then copies its fields to the labels and toggles, so the choices themselves are not kept
 * here. Picking a mode leads from the mode view to player 1's weapon list, and closing that list
 * opens the main view. The map arrows are handled twice, by OnFrame for holds and by click
 * listeners for single steps, and the scrolled flags keep one press from doing both.
 */
#include "duel/select/MenuClick.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "duel/match/GameManager.h"
#include "duel/select/MapIndex.h"
#include "duel/select/PlayerMenu.h"
#include "duel/select/UIWeapon.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "services/AdsManager.h"
#include "session/Manager.h"

namespace {
constexpr float kHoldToScroll = 0.25f;  // a shorter press of a map arrow steps the map instead

GameManager* Gm() {
  return GameManager::instance.get();
}

float X(const eng::UiRect& rect) {
  return rect.anchoredPosition().x;
}
}  // namespace

// Throws instead of returning null, so callers use the object without a test, and a misnamed
// object in the template is reported by name.
eng::GameObject* MenuClick::Need(const char* name) {
  eng::GameObject* o = gameObject().FindDescendant(name);
  if (!o) throw eng::ContentError(kFile, gameObject().name(), fmt::format("an object named {}", name));
  return o;
}

void MenuClick::Bind(const char* name, void (MenuClick::*fn)()) {
  auto* b = Need(name)->GetComponent<eng::Button>();
  if (!b) throw eng::ContentError(kFile, name, "a Button");
  // The listener holds a Ref and tests it on each click, so it does nothing once the Ref is empty.
  eng::Ref<MenuClick> self = this;
  b->AddListener([self, fn] {
    if (self) (self.get()->*fn)();
  });
}

void MenuClick::BindGm(const char* name, void (*fn)()) {
  auto* b = Need(name)->GetComponent<eng::Button>();
  if (!b) throw eng::ContentError(kFile, name, "a Button");
  eng::Ref<MenuClick> self = this;
  b->AddListener([self, fn] {
    // The controller is tested here, which is why the small functions passed in may use Gm()
    // directly. They capture nothing, as they must to convert to a plain function pointer.
    if (!self || !Gm()) return;
    fn();
    self->Refresh();
  });
}

void MenuClick::OnCreated() {
  instance = this;
  // The duel controller lives for the whole app; the selection screen may be the first to need it.
  GameManager::Ensure();

  menuView_ = Need("Menu View");
  mainView_ = Need("Main View");
  weaponView_ = Need("Weapon View");
  weaponTitle_ = Need("Weapon Title")->GetComponent<eng::Label>();
  players_[0] = Need("Player Bleu")->GetComponent<PlayerMenu>();
  players_[1] = Need("Player Rouge")->GetComponent<PlayerMenu>();
  if (!players_[0] || !players_[1]) throw eng::ContentError(kFile, "Player Bleu, Player Rouge", "a PlayerMenu each");
  mapContent_ = Need("Map Content")->GetComponent<eng::UiRect>();
  // Half the visible width of the map list. Scrolling and visibility measure each map's distance
  // from the strip's centre against it.
  mapStripHalf_ = Need("Map Strip")->GetComponent<eng::UiRect>()->sizeDelta.x / 2;
  mapLeft_ = Need("MapLeft")->GetComponent<eng::Button>();
  mapRight_ = Need("MapRight")->GetComponent<eng::Button>();
  healthOn_ = Need("Health On");
  healthOff_ = Need("Health Off");
  soundOn_ = Need("Sound On");
  soundOff_ = Need("Sound Off");
  randomOn_ = Need("Random On");
  outlineB_ = Need("Outline Bleu On");
  outlineR_ = Need("Outline Rouge On");
  handLabel_ = Need("Hand Caption")->GetComponent<eng::Label>();
  mapLabel_ = Need("Map Caption")->GetComponent<eng::Label>();
  difficultyLabel_ = Need("Difficulty Caption")->GetComponent<eng::Label>();

  eng::Ref<MenuClick> self = this;
  Bind("ButtonOnePlayer", &MenuClick::OnOnePlayerClick);
  Bind("ButtonTwoPlayers", &MenuClick::OnTwoPlayersClick);
  Bind("ButtonHome", &MenuClick::OnBack);
  Bind("ButtonBack", &MenuClick::OnBack);
  Bind("ButtonCloseWeapons", &MenuClick::OnCloseWeapons);
  Bind("ButtonDifficulty", &MenuClick::OnChangeDifficulty);
  Need("ButtonGo")->GetComponent<eng::Button>()->AddListener([self] {
    GameManager* gm = Gm();
    if (!gm) return;
    gm->OnGoClick();
    // Held back by a locked head: say why rather than do nothing.
    if (!gm->SwitchPending()) Manager::Instance()->ShowMessage("Unlock this head first!");
    if (self) self->Refresh();
  });
  BindGm("WeaponB-", [] { Gm()->OnWeaponPrev(); });
  BindGm("WeaponB+", [] { Gm()->OnWeaponNext(); });
  BindGm("WeaponR-", [] { Gm()->OnWeaponPrevRed(); });
  BindGm("WeaponR+", [] { Gm()->OnWeaponNextRed(); });
  BindGm("ColourB-", [] { Gm()->OnColorPrev(); });
  BindGm("ColourB+", [] { Gm()->OnColorNext(); });
  BindGm("ColourR-", [] { Gm()->OnColorPrevRed(); });
  BindGm("ColourR+", [] { Gm()->OnColorNextRed(); });
  BindGm("FaceB-", [] { Gm()->OnCustomPrev(); });
  BindGm("FaceB+", [] { Gm()->OnCustomNext(); });
  BindGm("FaceR-", [] { Gm()->OnCustomPrevRed(); });
  BindGm("FaceR+", [] { Gm()->OnCustomNextRed(); });
  BindGm("ButtonHealth", [] { Gm()->OnHealthClick(); });
  BindGm("ButtonHand", [] { Gm()->OnHandClick(); });
  BindGm("ButtonRandom", [] { Gm()->OnRandomClick(); });
  BindGm("ButtonSound", [] { Gm()->OnSoundClick(); });
  BindGm("ButtonOutlineB", [] { Gm()->OnOutlineClick(false); });
  BindGm("ButtonOutlineR", [] { Gm()->OnOutlineClick(true); });

  for (int side = 0; side < 2; ++side) {
    bool isB = side == 0;
    eng::GameObject& root = players_[side]->gameObject();
    eng::Ref<PlayerMenu> player = players_[side];
    // Captures by reference because it is used only within this pass of the loop. The listeners
    // stay behind on the buttons, so they copy their Refs and isB instead.
    auto button = [&](const char* name) {
      // The suffix tells the two sides' buttons apart: with " B", "Skin-" becomes "Skin- B".
      std::string full = name + players_[side]->suffix;
      eng::GameObject* o = root.FindDescendant(full);
      auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
      if (!b) throw eng::ContentError(kFile, root.name(), fmt::format("a button named {}", full));
      return b;
    };
    button("Skin-")->AddListener([player] {
      if (player) player->OnChangeSkins(-1);
    });
    button("Skin+")->AddListener([player] {
      if (player) player->OnChangeSkins(1);
    });
    button("Lock Skin")->AddListener([player] {
      if (player) player->OnUnLockSkinClick();
    });
    button("Weapon Icon")->AddListener([self, isB] {
      if (self) self->OnSelectWeaponClick(isB);
    });
    button("Accessory Lock")->AddListener([self, isB] {
      if (!self || !Gm()) return;
      if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowRewardVideo(
            [self, isB] {
              if (self) self->FinishUnlockSkin(isB);
            },
            "ra_unlock_face");
    });
  }

  for (UIWeapon* w : Need("Weapon Grid")->GetComponentsInChildren<UIWeapon>(true)) {
    eng::Ref<UIWeapon> ref = w;
    weapons_.push_back(ref);
    auto* b = w->gameObject().GetComponent<eng::Button>();
    // The same name that UIWeapon::OnCreated looks up, so renaming a weapon object means renaming
    // its children too.
    auto* unlock = w->gameObject().FindChild(w->gameObject().name() + " Unlock");
    auto* unlockButton = unlock ? unlock->GetComponent<eng::Button>() : nullptr;
    if (!b || !unlockButton) throw eng::ContentError(kFile, w->gameObject().name(), "a Button and an Unlock button");
    b->AddListener([self, ref] {
      if (!ref) return;
      ref->OnClick();
      // Clicking a locked weapon only brings up its Unlock button, so the list stays open for it.
      // An open weapon has been picked by now and the list can close.
      if (self && !ref->isLock) self->OnCloseWeapons();
    });
    // Opening a weapon for good takes a rewarded video.
    unlockButton->AddListener([self, ref] {
      if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowRewardVideo(
            [self, ref] {
              if (!ref) return;
              // Unlock also picks the weapon for the current side, so only closing the list
              // remains.
              ref->Unlock();
              if (self) self->OnCloseWeapons();
            },
            "ra_unlock_weapon");
    });
  }
  for (MapIndex* m : mapContent_->gameObject().GetComponentsInChildren<MapIndex>(true)) {
    maps_.push_back(m);
    // The number is copied, so the click listener does not depend on the MapIndex itself.
    int index = m->index;
    if (auto* b = m->gameObject().GetComponent<eng::Button>())
      b->AddListener([self, index] {
        if (self) self->OnSelectMapClick(index);
      });
  }
  mapLeft_->AddListener([self] {
    // Reads the flag and clears it in one go: the click that ends a scrolling hold is swallowed,
    // and the next one steps the map again.
    if (self && Gm() && !std::exchange(self->leftScrolled_, false)) {
      Gm()->OnMapBack();
      self->ShowMapSelected();
    }
  });
  mapRight_->AddListener([self] {
    if (self && Gm() && !std::exchange(self->rightScrolled_, false)) {
      Gm()->OnMapNext();
      self->ShowMapSelected();
    }
  });

  // Only the mode view shows at first. The main view is opened by OnCloseWeapons alone, after a
  // mode has been picked.
  menuView_->SetActive(true);
  mainView_->SetActive(false);
  weaponView_->SetActive(false);
}

// The sides and map buttons are set up by now (they are created after their panel).
void MenuClick::OnFirstFrame() {
  ShowMapSelected();
}

void MenuClick::OnDestroyed() {
  // Another screen may already have put itself in instance, so it is cleared only while it still
  // points here.
  if (instance.get() == this) instance = nullptr;
}

// Sets the mode before opening the weapon list, because the titles and the one-player buttons are
// drawn from OnePlayer. Nothing changes while a switch is pending.
void MenuClick::OnOnePlayerClick() {
  GameManager* gm = Gm();
  if (!gm || gm->SwitchPending()) return;
  gm->OnePlayer = true;
  gm->Survival = false;
  gm->CharCustomize = true;
  gm->player2Label = "Enemy";
  menuView_->SetActive(false);
  OnSelectWeaponClick(true);
}

void MenuClick::OnTwoPlayersClick() {
  GameManager* gm = Gm();
  if (!gm || gm->SwitchPending()) return;
  gm->OnePlayer = false;
  gm->Survival = false;
  gm->CharCustomize = true;
  gm->player2Label = "Player 2";
  menuView_->SetActive(false);
  OnSelectWeaponClick(true);
}

void MenuClick::OnBack() {
  GameManager* gm = Gm();
  if (!gm) return;
  // From the mode view, back leaves through the controller. From the other views it returns to the
  // mode view, unless a switch is pending.
  if (menuView_->activeSelf()) {
    gm->OnHomeClick();
    return;
  }
  if (gm->SwitchPending()) return;
  menuView_->SetActive(true);
  mainView_->SetActive(false);
  weaponView_->SetActive(false);
}

void MenuClick::OnSelectWeaponClick(bool isB) {
  // One grid serves both sides, so each entry is pointed at the chosen side before the list shows.
  // Without this a pick would go to the side that used the list last.
  for (auto& w : weapons_)
    if (w) w->Init(isB);
  weaponTitle_->SetText(isB ? "Player 1 weapon" : (Gm() && Gm()->OnePlayer ? "Computer weapon" : "Player 2 weapon"));
  mainView_->SetActive(false);
  weaponView_->SetActive(true);
  Refresh();
}

void MenuClick::OnCloseWeapons() {
  weaponView_->SetActive(false);
  mainView_->SetActive(true);
  Refresh();
}

bool MenuClick::weaponViewShown() const {
  return weaponView_ && weaponView_->activeSelf();
}

void MenuClick::OnChangeDifficulty() {
  if (GameManager* gm = Gm()) gm->OnDifficultyClick();
  Refresh();
}

// Redraws without moving the list: ScrollMaps keeps only the maps inside the strip active, so a
// map that can be clicked is already in view.
void MenuClick::OnSelectMapClick(int index) {
  if (GameManager* gm = Gm()) gm->OnSelectMap(index);
  Refresh();
}

// Writes 0 under the key of the face the side shows when this runs, for example LockFace7 for face
// 7. The Refresh after it redraws the accessory and its lock.
void MenuClick::FinishUnlockSkin(bool isB) {
  GameManager* gm = Gm();
  if (!gm) return;
  int face = isB ? gm->AccesorieB : gm->AccesorieR;
  eng::KeyValueStore::Main().SetInt(fmt::format("LockFace{}", face), 0);
  Refresh();
}

void MenuClick::Refresh() {
  GameManager* gm = Gm();
  if (!gm) return;
  // OnFrame calls Refresh whenever this flag is set, so clearing it here makes one request cost
  // one redraw rather than one every frame.
  gm->ResetMenuScreen = false;
  for (auto& p : players_)
    if (p) p->Refresh(*gm);
  for (auto& m : maps_)
    if (m) m->Refresh();
  healthOn_->SetActive(gm->HealthBar);
  healthOff_->SetActive(!gm->HealthBar);
  // Only the full volume counts as on; any other value shows the off mark.
  bool soundOn = gm->Volume == gm->VolumeMax;
  soundOn_->SetActive(soundOn);
  soundOff_->SetActive(!soundOn);
  randomOn_->SetActive(gm->RandomSameWeapon);
  outlineB_->SetActive(gm->Outline1);
  outlineR_->SetActive(gm->Outline2);
  handLabel_->SetText(gm->LeftUser ? "Left hand" : "Right hand");
  // Map 21 stands for the random choice. The others are shown counting from one, so map 0 reads
  // "Map 1".
  mapLabel_->SetText(gm->map == 21 ? "Random map" : fmt::format("Map {}", gm->map + 1));
  difficultyLabel_->SetText(fmt::format("AI Lv{}", gm->AiLevel));
  // Difficulty, hand and same random weapon are offered only against the computer.
  Need("ButtonDifficulty")->SetActive(gm->OnePlayer);
  Need("ButtonHand")->SetActive(gm->OnePlayer);
  Need("ButtonRandom")->SetActive(gm->OnePlayer);
}

// Called every frame for each arrow. With frames of 0.1 s, held goes 0.1, 0.2, 0.3, so scrolling
// starts on the third frame; a release before that leaves scrolled false and the click steps the
// map.
void MenuClick::HoldArrow(eng::Button* arrow, bool left, float dt, float& held, bool& scrolled) {
  if (arrow && arrow->pressed()) {
    // The first frame of a press drops a flag left from an earlier hold whose release brought no
    // click; otherwise this press's click would be lost.
    if (held < 0) scrolled = false;
    held = held < 0 ? dt : held + dt;
    // A hold scrolls the list; the click its release makes then steps no map.
    if (held >= kHoldToScroll) {
      scrolled = true;
      left ? OnMapLeftDown() : OnMapRightDown();
    }
  } else if (held >= 0) {
    // Stops the movement but leaves scrolled set, since the click listener still has to see it.
    if (scrolled) OnMapUp();
    held = -1;
  }
}

void MenuClick::ScrollMaps(float dt) {
  float half = 0;
  for (auto& m : maps_)
    if (m) half = std::max(half, std::fabs(X(*m->gameObject().GetComponent<eng::UiRect>())));
  // Lets the outermost map come 80 units inside the strip's edge. With the farthest map at 900 and
  // a half strip of 400 the limit is 580, which puts that map at 320. When the maps fit, the limit
  // is 0 and the list stays centred.
  float limit = std::max(0.0f, half - mapStripHalf_ + 80);
  eng::Vec2 p = mapContent_->anchoredPosition();
  p.x = std::clamp(p.x + mapScroll_ * dt, -limit, limit);
  mapContent_->SetAnchoredPosition(p);
  // Only the maps inside the strip can be seen, pressed or focused.
  for (auto& m : maps_) {
    if (!m) continue;
    // A map's place in the strip is its place in the list plus the list's own offset.
    float x = X(*m->gameObject().GetComponent<eng::UiRect>()) + p.x;
    m->gameObject().SetActive(std::fabs(x) <= mapStripHalf_ - 60);
  }
}

void MenuClick::ShowMapSelected() {
  GameManager* gm = Gm();
  if (!gm) return;
  for (auto& m : maps_) {
    if (!m || m->index != gm->map) continue;
    float x = X(*m->gameObject().GetComponent<eng::UiRect>());
    eng::Vec2 p = mapContent_->anchoredPosition();
    // Moves the list only as far as needed to bring the map within this margin. With a half strip
    // of 400 the margin is 320, so a map at 500 allows offsets from -820 to -180, and a list at 0
    // moves to -180. The margin must not be negative, or the clamp's bounds would cross.
    float margin = mapStripHalf_ - 80;
    p.x = std::clamp(p.x, -x - margin, -x + margin);
    mapContent_->SetAnchoredPosition(p);
  }
  // A step of no time moves nothing by itself, but applies the scroll limit and updates which maps
  // are active.
  ScrollMaps(0);
  Refresh();
}

void MenuClick::OnFrame() {
  GameManager* gm = Gm();
  if (!gm) return;
  float dt = engine().time.unscaledDeltaTime;
  // Both arrows are handled before the scroll, so a press or release takes effect in the same
  // frame. If both are held long enough, the right one wins because it sets the speed last.
  HoldArrow(mapLeft_.get(), true, dt, leftHeld_, leftScrolled_);
  HoldArrow(mapRight_.get(), false, dt, rightHeld_, rightScrolled_);
  if (mapScroll_ != 0) ScrollMaps(dt);
  if (gm->ResetMenuScreen) Refresh();

  eng::Input* in = eng::Input::Get();
  if (!in) return;
  bool back = in->BackPressed();
  for (int pad = 0; pad < in->GamepadCount() && !back; ++pad)
    back = in->GamepadButtonPressed(pad, "b") || in->GamepadButtonPressed(pad, "back");
  if (!back) return;
  // Back goes one level at a time: weapon list to main view, main view to mode view, and from
  // there home.
  if (weaponViewShown())
    OnCloseWeapons();
  else
    OnBack();
}
