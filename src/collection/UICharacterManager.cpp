/*
 * Runs the collection popup, where players look at, choose, buy and try fighters, weapons, wings
 * and pets. Two indices per list and player carry the logic: IndexOf is the entry being looked at,
 * locked or not, and CacheOf the last confirmed choice. A tap goes through a Select method, which
 * updates the preview and either confirms an owned entry or shows its unlock buttons. Restore
 * drops an unconfirmed look when the tab, player or popup changes. Confirm changes memory only, so
 * its callers must see to saving. OnCreated finds the scene objects before Init fills them from
 * the database.
 */
#include "collection/UICharacterManager.h"

#include <fmt/format.h>

#include "collection/CollectionUnlock.h"
#include "collection/CreateProfile.h"
#include "collection/UICharacterElement.h"
#include "collection/UIPetElement.h"
#include "collection/UIWeaponElement.h"
#include "collection/UIWingElement.h"
#include "duel/match/GameManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiImage.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/menu/UIMenuManager.h"
#include "services/AdsManager.h"
#include "services/Constant.h"
#include "services/Feature_LEVEL_USER.h"
#include "services/Feature_UNLOCK_ITEM.h"
#include "services/Tracker.h"
#include "session/Manager.h"
#include "session/SoundManager.h"
#include "weapons/WeaponCatalogue.h"

namespace {

constexpr const char* kScreen = "ui/Collection.json";
// These are positions in charactersData, not ids, so reordering the fighters in the scene would
// give the hair and the effects to others.
constexpr int kHairCharacter = 2;
constexpr int kLuffy = 11, kNaruto = 12, kGoku = 14;
using List = UICharacterManager::List;
using Currency = CollectionUnlock::Currency;
using Result = CollectionUnlock::Result;

// The tables indexed with this are written in the order character, weapon, wing, pet, so the
// enum's values have to follow that order from 0.
size_t At(List list) {
  return static_cast<size_t>(list);
}

// A first-time flag of the key-value store, set once with its analytics event.
void FirstTime(const char* flag) {
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  if (store.GetInt(flag, 0) != 0) return;
  // The flag is stored before the event goes out, so a later call with the same flag ends at the
  // check above.
  store.SetInt(flag, 1);
  store.Save();
  Feature_LEVEL_USER e;
  e.value = flag;
  Tracker::LogEvent(e);
}

void LogUi(const std::string& what) {
  Tessera::Constant::LogUIInteraction("menu", "click", what);
}

void LogUnlock(List list, Feature_UNLOCK_ITEM::TYPE_UNLOCK how, Feature_UNLOCK_ITEM::ACTION_NAME action,
               const std::string& name) {
  Feature_UNLOCK_ITEM e;
  // A list that is none of the first three is logged as a pet, so a new list needs its own case
  // here.
  e.type_item = list == List::Character ? Feature_UNLOCK_ITEM::TYPE_ITEM::_character
                : list == List::Weapon  ? Feature_UNLOCK_ITEM::TYPE_ITEM::_weapon
                : list == List::Wing    ? Feature_UNLOCK_ITEM::TYPE_ITEM::_wing
                                        : Feature_UNLOCK_ITEM::TYPE_ITEM::_pet;
  e.type_unlock = how;
  e.action_name = action;
  e.name_item = name;
  Tracker::LogEvent(e);
}

// Views so far against views needed: 2 watched of 5 reads "2/5".
std::string VideoCount(const CharacterDB& record, int priceVideo) {
  return fmt::format("{}/{}", record.countVideo, priceVideo);
}

// Lists count weapons from 0 and the catalogue from 1, so position 0 asks for weapon 1. In the
// match state the number 0 is taken: it means a random weapon.
bool Playable(int weaponIndex) {
  return WeaponCatalogue::Main().HasBehaviour(weaponIndex + 1);
}

}  // namespace

// Searches the engine on each call and can return null, so callers such as a tapped tile have to
// test the result.
UICharacterManager* UICharacterManager::Find() {
  return eng::Engine::Get().FindObjectOfType<UICharacterManager>();
}

// These scales and points are the ends of the preview tweens: default is the plain menu, the
// 2Player points are the set-up for two, and hiddenY2 is where the second preview's slide begins
// and ends.
void UICharacterManager::Load(eng::FieldReader& fields) {
  fields.ReadNumber("scaleParentCharacterDefault", scaleParentCharacterDefault, 0.1f, 4);
  fields.ReadNumber("scaleParentCharacter", scaleParentCharacter, 0.1f, 4);
  fields.ReadNumber("scaleParentCharacterSelected", scaleParentCharacterSelected, 0.1f, 4);
  fields.ReadPoint("positionDefault", positionDefault, 4000);
  fields.ReadPoint("position2Player", position2Player, 4000);
  fields.ReadPoint("position2Player2", position2Player2, 4000);
  fields.ReadPoint("positionSurvival", positionSurvival, 4000);
  fields.ReadNumber("hiddenY2", hiddenY2, -4000, 4000);
}

// The shared lookup returns a reference, so the pointer made here is not null. A component fetched
// from it still may be, which is why the important ones are checked separately in OnCreated.
eng::GameObject* UICharacterManager::Need(const char* name) {
  return &screens::Need(gameObject(), name, kScreen);
}

// Collects scene objects, binds buttons and registers the back-key closers. It reads no saved
// choices; that is left to Init, which relies on all the handles gathered here.
void UICharacterManager::OnCreated() {
  popup_ = Need("popupCollection");
  content_ = Need("contentCollection");
  // Both tables run in the same order as At, since lists_ and tabsOn_ are later indexed by list.
  const char* lists[] = {"listCharacter", "listWeapon", "listWing", "listPet"};
  const char* tabs[] = {"ButtonOpenCharacter On", "ButtonOpenWeapon On", "ButtonOpenWing On", "ButtonOpenPet On"};
  for (size_t i = 0; i < 4; ++i) {
    lists_[i] = Need(lists[i]);
    tabsOn_[i] = Need(tabs[i]);
  }
  // The order in which the entries are found becomes their position. Weapons, wings and pets are
  // saved by that position, so moving one in the scene changes what existing saves point to;
  // fighters are saved by id and survive a move.
  for (auto* e : lists_[At(List::Character)]->GetComponentsInChildren<UICharacterElement>(true))
    charactersData.emplace_back(e);
  for (auto* e : lists_[At(List::Weapon)]->GetComponentsInChildren<UIWeaponElement>(true)) weaponsData.emplace_back(e);
  for (auto* e : lists_[At(List::Wing)]->GetComponentsInChildren<UIWingElement>(true)) wingData.emplace_back(e);
  for (auto* e : lists_[At(List::Pet)]->GetComponentsInChildren<UIPetElement>(true)) petData.emplace_back(e);
  // Later code counts on this: Init reads a fighter at position 0 when a saved id is unknown, and
  // the two default selections use entry 0 of wings and pets without a null test.
  if (charactersData.empty() || wingData.empty() || petData.empty())
    throw eng::ContentError(kScreen, "Collection", "entries in every list, the none entry first for wings and pets");
  characterName = Manager::Instance()->setting.listNameCharacter;
  // The configured names may be fewer than the fighters. Resizing fills the gap with empty
  // strings, so any valid fighter position can index this list.
  characterName.resize(charactersData.size());
  randomSelected_ = Need("Random Weapon Selected");
  nameLabel_ = Need("txtNameSelected")->GetComponent<eng::Label>();
  buttonOpen2Player_ = Need("ButtonOpen2Player");
  buttonFight2Player_ = Need("ButtonFight2Player");
  buttonPlayer1_ = Need("ButtonPlayer1");
  buttonPlayer2_ = Need("ButtonPlayer2");
  imagePlayer1_ = buttonPlayer1_->GetComponent<eng::UiImage>();
  imagePlayer2_ = buttonPlayer2_->GetComponent<eng::UiImage>();
  iconWing_ = Need("iconMenuWing")->GetComponent<eng::UiImage>();
  iconPet_ = Need("iconMenuPet")->GetComponent<eng::UiImage>();
  dotWing_ = Need("dotMenuWing");
  dotPet_ = Need("dotMenuPet");
  profile_ = Need("Profile Window")->GetComponent<CreateProfile>();
  if (!profile_) throw eng::ContentError(kScreen, "Profile Window", "a CreateProfile");

  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p + 1);
    Preview& v = previews_[p];
    v.root = Need(("Preview Player " + n).c_str());
    v.figure = Need(p == 0 ? "Player Preview" : "Player Preview 2")->GetComponent<eng::Figure>();
    v.hair = Need(("HairWonderWoman" + n).c_str());
    v.weaponObject = Need(("Weapon " + n).c_str());
    v.weapon = v.weaponObject->GetComponent<eng::UiImage>();
    v.petObject = Need(("Pet " + n).c_str());
    v.pet = v.petObject->GetComponent<eng::UiImage>();
    // Entry 0 means no wing and has no object, so k starts at 1. With four entries, player 1 gets
    // "Wing 1 1" to "Wing 1 3", stored at 0 to 2; ShowWing undoes the shift.
    for (size_t k = 1; k < wingData.size(); ++k) v.wings.emplace_back(Need(fmt::format("Wing {} {}", n, k).c_str()));
    v.fxGoku.emplace_back(Need(("FxGoku " + n).c_str()));
    v.fxLuffy.emplace_back(Need(("FxLuffy " + n).c_str()));
    v.fxNaruto.emplace_back(Need(("FxNaruto " + n).c_str()));
    if (!v.figure || !v.weapon || !v.pet)
      throw eng::ContentError(kScreen, v.root->name(), "a figure, a weapon and a pet");
  }
  // A null name marks an offer the list doesn't have: wings and pets have neither a coin price nor
  // a trial. Their handles stay empty, and the code that shows or hides buttons tests for that.
  const char* names[4][4] = {
      {"ButtonUnlockCharacterByCoin", "ButtonUnlockCharacterByGem", "ButtonUnlockCharacterByVideo",
       "ButtonTryCharacter"},
      {"ButtonUnlockWeaponByCoin", "ButtonUnlockWeaponByGem", "ButtonUnlockWeaponByVideo", "ButtonTryWeapon"},
      {nullptr, "ButtonUnlockWingByGem", "ButtonUnlockWingByVideo", nullptr},
      {nullptr, "ButtonUnlockPetByGem", "ButtonUnlockPetByVideo", nullptr}};
  const char* suffix[4] = {"Character", "Weapon", "Wing", "Pet"};
  for (size_t i = 0; i < 4; ++i) {
    Buttons& b = buttons_[i];
    if (names[i][0]) {
      b.coin = Need(names[i][0]);
      b.coinLabel = Need(("txtPriceCoin" + std::string(suffix[i])).c_str())->GetComponent<eng::Label>();
    }
    b.gem = Need(names[i][1]);
    b.gemLabel = Need(("txtPriceGem" + std::string(suffix[i])).c_str())->GetComponent<eng::Label>();
    b.video = Need(names[i][2]);
    b.videoLabel = Need(("txtCountVideo" + std::string(suffix[i])).c_str())->GetComponent<eng::Label>();
    if (names[i][3]) b.tryVideo = Need(names[i][3]);
  }

  // Turns a member function without arguments into a button handler, which is why each unlock
  // button below has its own small method.
  auto call = [this](void (UICharacterManager::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(gameObject(), kScreen,
                       {
                           {"ButtonOpenCharacter", call(&UICharacterManager::ButtonOpenCharacter)},
                           {"ButtonOpenWeapon", call(&UICharacterManager::ButtonOpenWeapon)},
                           {"ButtonOpenWing", call(&UICharacterManager::ButtonOpenWing)},
                           {"ButtonOpenPet", call(&UICharacterManager::ButtonOpenPet)},
                           {"ButtonCloseCollection", call(&UICharacterManager::ClosePopupInfo)},
                           {"ButtonSelectRandomWeapon", call(&UICharacterManager::ButtonSelectRandomWeapon)},
                           {"ButtonUnlockCharacterByCoin", call(&UICharacterManager::ButtonUnlockCharacterByCoin)},
                           {"ButtonUnlockCharacterByGem", call(&UICharacterManager::ButtonUnlockCharacterByGem)},
                           {"ButtonUnlockCharacterByVideo", call(&UICharacterManager::ButtonUnlockCharacterByVideo)},
                           {"ButtonTryCharacter", call(&UICharacterManager::ButtonTryCharacter)},
                           {"ButtonUnlockWeaponByCoin", call(&UICharacterManager::ButtonUnlockWeaponByCoin)},
                           {"ButtonUnlockWeaponByGem", call(&UICharacterManager::ButtonUnlockWeaponByGem)},
                           {"ButtonUnlockWeaponByVideo", call(&UICharacterManager::ButtonUnlockWeaponByVideo)},
                           {"ButtonTryWeapon", call(&UICharacterManager::ButtonTryWeapon)},
                           {"ButtonUnlockWingByGem", call(&UICharacterManager::ButtonUnlockWingByGem)},
                           {"ButtonUnlockWingByVideo", call(&UICharacterManager::ButtonUnlockWingByVideo)},
                           {"ButtonUnlockPetByGem", call(&UICharacterManager::ButtonUnlockPetByGem)},
                           {"ButtonUnlockPetByVideo", call(&UICharacterManager::ButtonUnlockPetByVideo)},
                           {"ButtonOpen2Player", call(&UICharacterManager::ButtonOpen2Player)},
                           {"ButtonFight2Player", call(&UICharacterManager::ButtonFight2Player)},
                           {"ButtonMenuWing", call(&UICharacterManager::OpenWingFromMenu)},
                           {"ButtonMenuPet", call(&UICharacterManager::OpenPetFromMenu)},
                       });
  // The callbacks hold this handle instead of a bare pointer and test it first, because they may
  // run after the screen is gone.
  eng::Ref<UICharacterManager> self = this;
  Need("ButtonPlayer1")->GetComponent<eng::Button>()->AddListener([self] {
    if (self) self->SelectPlayer(false);
  });
  Need("ButtonPlayer2")->GetComponent<eng::Button>()->AddListener([self] {
    if (self) self->SelectPlayer(true);
  });
  // The menu's collection button opens this screen.
  if (eng::GameObject* open = engine().Find("ButtonCollection"))
    if (auto* b = open->GetComponent<eng::Button>()) b->AddListener(call(&UICharacterManager::OpenPopupInfo));
  BackkeyManager* back = BackkeyManager::Instance();
  // Each closer returns false if its panel isn't open and true once it has closed it. The
  // two-player closer ends just the set-up and leaves the collection popup standing.
  back->SetCloser(CurrentPopup::MenuInfo, [self] {
    if (!self || !self->popupShown()) return false;
    self->ClosePopupInfo();
    return true;
  });
  back->SetCloser(CurrentPopup::Menu2PlayerMode, [self] {
    if (!self || !self->twoPlayer_) return false;
    self->ButtonClose2Player();
    return true;
  });
  back->SetCloser(CurrentPopup::MenuSurvivalMode, [self] {
    if (!self || !self->survival_) return false;
    self->ButtonCloseSurvivalMode();
    return true;
  });
  popup_->SetActive(false);
  // Starts at 1, so the fighters' list stays active; it is the one OpenPopupInfo shows first.
  for (size_t i = 1; i < 4; ++i) lists_[i]->SetActive(false);
  HideUnlockButtons();
}

// If the database isn't there yet, Init returns without setting initialised_, and OpenPopupInfo
// tries again.
void UICharacterManager::OnFirstFrame() {
  Init();
}

// Lists and indices --------------------------------------------------------------------------------

int UICharacterManager::Count(List list) const {
  switch (list) {
    case List::Character:
      return static_cast<int>(charactersData.size());
    case List::Weapon:
      return static_cast<int>(weaponsData.size());
    case List::Wing:
      return static_cast<int>(wingData.size());
    case List::Pet:
      return static_cast<int>(petData.size());
  }
  return 0;
}

// Returns null for a position outside the list, -1 and stale saved positions included, so callers
// test the pointer instead of checking the range themselves.
CollectionElement* UICharacterManager::Element(List list, int position) const {
  if (position < 0 || position >= Count(list)) return nullptr;
  size_t i = static_cast<size_t>(position);
  switch (list) {
    case List::Character:
      return charactersData[i].get();
    case List::Weapon:
      return weaponsData[i].get();
    case List::Wing:
      return wingData[i].get();
    case List::Pet:
      return petData[i].get();
  }
  return nullptr;
}

// Returns a reference, so callers both read and assign through it. This is the entry being looked
// at, which may be locked; player is 0 or 1. Pets are handled after the switch so that every path
// returns a variable.
int& UICharacterManager::IndexOf(List list, int player) {
  switch (list) {
    case List::Character:
      return player ? indexCharacter2 : indexCharacter;
    case List::Weapon:
      return player ? indexWeapon2 : indexWeapon;
    case List::Wing:
      return player ? indexWing2 : indexWing;
    case List::Pet:
      break;
  }
  return player ? indexPet2 : indexPet;
}

// The last confirmed choice of the player in this list. It stays put while a locked entry is
// looked at, and Restore goes back to it. Example: with fighter 3 owned and chosen, a tap on
// locked fighter 7 makes IndexOf 7 and leaves CacheOf at 3.
int& UICharacterManager::CacheOf(List list, int player) {
  switch (list) {
    case List::Character:
      return player ? cacheIndexLastSelectCharacter2 : cacheIndexLastSelectCharacter;
    case List::Weapon:
      return player ? cacheIndexLastSelectWeapon2 : cacheIndexLastSelectWeapon;
    case List::Wing:
      return player ? cacheIndexLastSelectWing2 : cacheIndexLastSelectWing;
    case List::Pet:
      break;
  }
  return player ? cacheIndexLastSelectPet2 : cacheIndexLastSelectPet;
}

// Gives -1 for an element that isn't in the list; SelectCharacter ignores that index, so such a
// tap does nothing.
int UICharacterManager::PositionOf(const UICharacterElement* element) const {
  for (size_t i = 0; i < charactersData.size(); ++i)
    if (charactersData[i].get() == element) return static_cast<int>(i);
  return -1;
}

bool UICharacterManager::popupShown() const {
  return popup_ && popup_->activeSelf();
}

void UICharacterManager::Click(List list) const {
  // quiet_ is set while choices are set by code instead of a tap, as in Init and when switching
  // players, so a chain of selections makes no clicks.
  if (quiet_) return;
  TypeSoundClick type = list == List::Character ? TypeSoundClick::ButtonCharacter
                        : list == List::Weapon  ? TypeSoundClick::ButtonWeapon
                                                : TypeSoundClick::Button;
  SoundManager::Instance()->PlaySoundClickButton(type);
}

void UICharacterManager::SetName(const std::string& name) {
  if (nameLabel_) nameLabel_->SetText(name);
}

// The tile for a random weapon is not an element of the list, so it has to be switched off
// separately. Code that wants it lit must do so after this call.
void UICharacterManager::ClearHighlights(List list) {
  for (int i = 0; i < Count(list); ++i) Element(list, i)->Selected(false);
  if (list == List::Weapon) randomSelected_->SetActive(false);
}

void UICharacterManager::RefreshLocks() {
  for (List list : {List::Character, List::Weapon, List::Wing, List::Pet})
    for (int i = 0; i < Count(list); ++i) Element(list, i)->Refresh();
}

// Start ------------------------------------------------------------------------------------------

void UICharacterManager::Init() {
  if (!Manager::database) return;
  initialised_ = true;
  quiet_ = true;
  Database& d = *Manager::database;
  Manager* s = Manager::Instance();
  RefreshLocks();
  // An id that matches no fighter falls back to position 0, so the indices below are always valid
  // for charactersData.
  auto characterAt = [this](const std::string& id) {
    for (size_t i = 0; i < charactersData.size(); ++i)
      if (charactersData[i]->id == id) return static_cast<int>(i);
    return 0;
  };
  cacheIndexLastSelectCharacter = indexCharacter = characterAt(d.idCharacter);
  cacheIndexLastSelectCharacter2 = indexCharacter2 = characterAt(d.idCharacter2);
  for (int p = 0; p < 2; ++p) {
    int i = p ? indexCharacter2 : indexCharacter;
    previews_[p].figure->SetSkin("Char/" + charactersData[static_cast<size_t>(i)]->id);
    previews_[p].hair->SetActive(i == kHairCharacter);
    HotEffects(p, i);
  }
  // Both players share one list of tiles, so just player 1's fighter is lit here; SelectPlayer
  // moves the highlight later.
  charactersData[static_cast<size_t>(indexCharacter)]->Selected(true);
  SetName(characterName[static_cast<size_t>(indexCharacter)]);
  profile_->Focus(indexCharacter);

  // idWeapon is the last concrete weapon as a position, while idWeaponGameplay is what the match
  // uses: position plus one, or 0 for random. Weapon at position 4 is saved as 4 and 5; choosing
  // random then changes the 5 to 0 and keeps the 4.
  cacheIndexLastSelectWeapon = indexWeapon = d.idWeapon;
  cacheIndexLastSelectWeapon2 = indexWeapon2 = d.idWeapon2;
  GameManager* gm = GameManager::Ensure();
  gm->weaponB = d.idWeaponGameplay;
  gm->weaponR = d.idWeaponGameplay2;
  // Back at the menu, any trial is over, even one whose match was left before its end.
  s->isTryWeapon = false;
  s->isTryCharacer = false;
  for (int p = 0; p < 2; ++p) {
    // The gameplay number decides between the two previews, since idWeapon still names a weapon
    // when the choice is random.
    if ((p ? gm->weaponR : gm->weaponB) != 0)
      PreviewWeapon(p, p ? d.idWeapon2 : d.idWeapon);
    else
      PreviewRandomWeapon(p);
  }
  ClearHighlights(List::Weapon);
  if (gm->weaponB != 0) {
    if (CollectionElement* e = Element(List::Weapon, d.idWeapon)) e->Selected(true);
  } else {
    randomSelected_->SetActive(true);
  }
  // SelectWing and SelectPet act on the player being edited, so player 2's wing and pet are drawn
  // and stored directly instead.
  ShowWing(1, d.idWing2);
  ShowPet(1, d.idPet2);
  cacheIndexLastSelectWing2 = indexWing2 = d.idWing2;
  cacheIndexLastSelectPet2 = indexPet2 = d.idPet2;
  // 0 stands for no wing. Going through the Select methods sets index, highlight and preview
  // together, and confirms the entry if it is owned.
  if (d.idWing1 != 0)
    SelectWing(d.idWing1, true);
  else
    SelectWingDefault(true);
  if (d.idPet1 != 0)
    SelectPet(d.idPet1, true);
  else
    SelectPetDefault(true);
  // The wing, pet and random weapon calls above have each written to the name label and may have
  // shown unlock buttons, so the fighter's name is put back and the buttons hidden last.
  SetName(characterName[static_cast<size_t>(indexCharacter)]);
  HideUnlockButtons();
  RefreshMenuIcons();
  quiet_ = false;
}

// Fighters ---------------------------------------------------------------------------------------

void UICharacterManager::ButtonSelectCharacter(int index) {
  SelectCharacter(index, false);
}

// Shows a fighter on the edited player's preview. An owned one becomes the choice; a locked one is
// only shown with its offers, and the saved choice stays. An index out of range or a missing
// database leaves everything as it was.
void UICharacterManager::SelectCharacter(int index, bool quiet) {
  UICharacterElement* e =
      index >= 0 && index < Count(List::Character) ? charactersData[static_cast<size_t>(index)].get() : nullptr;
  if (!e || !Manager::database) return;
  bool wasQuiet = quiet_;
  // A quiet caller stays quiet: a nested call can add silence but not lift it, and the old value
  // is put back at the end. An early return added below this line would have to restore it too.
  quiet_ = quiet_ || quiet;
  Click(List::Character);
  int p = Edited();
  SetName(characterName[static_cast<size_t>(index)]);
  previews_[p].hair->SetActive(index == kHairCharacter);
  // The old tile is switched off before the index changes, as the index is the way to find it. If
  // the same fighter is tapped again, Selected(true) further down lights it once more.
  if (CollectionElement* previous = Element(List::Character, IndexOf(List::Character, p))) previous->Selected(false);
  IndexOf(List::Character, p) = index;
  curInforSelected = e->Record();
  previews_[p].figure->SetSkin("Char/" + e->id);
  previews_[p].figure->SetToSetupPose();
  if (curInforSelected && curInforSelected->isUnlock) {
    Confirm(List::Character, p, index);
    HideUnlockButtons();
  } else if (curInforSelected) {
    ShowButtons(List::Character, *e, *curInforSelected);
  } else {
    HideUnlockButtons();
  }
  e->Selected(true);
  profile_->Focus(index);
  HotEffects(p, index);
  if (!quiet_) {
    FirstTime("value_change_hero");
    LogUi("select_character");
  }
  quiet_ = wasQuiet;
}

// Turns on the effects of the one fighter that has them and turns off the rest; for other
// positions all three groups go dark.
void UICharacterManager::HotEffects(int player, int index) {
  Preview& v = previews_[player];
  for (auto& o : v.fxGoku) o->SetActive(index == kGoku);
  for (auto& o : v.fxLuffy) o->SetActive(index == kLuffy);
  for (auto& o : v.fxNaruto) o->SetActive(index == kNaruto);
}

// Weapons ----------------------------------------------------------------------------------------

void UICharacterManager::ButtonSelectWeapon(int index) {
  SelectWeapon(index, false);
}

// Like SelectCharacter, with one more condition: the weapon must also have behaviour in the
// catalogue before it can be confirmed or sold.
void UICharacterManager::SelectWeapon(int index, bool quiet) {
  auto* e = dynamic_cast<UIWeaponElement*>(Element(List::Weapon, index));
  if (!e || !Manager::database) return;
  bool wasQuiet = quiet_;
  quiet_ = quiet_ || quiet;
  Click(List::Weapon);
  int p = Edited();
  const auto& names = Manager::Instance()->setting.listIdWeapon;
  // The configured list of names may be shorter than the list of tiles, so a weapon beyond its end
  // gets an empty name.
  std::string name = static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : "";
  bool playable = Playable(index);
  SetName(playable ? name : name + "\n" + ResourceManager::GetString("coming_soon"));
  if (CollectionElement* previous = Element(List::Weapon, IndexOf(List::Weapon, p)))
    if (IndexOf(List::Weapon, p) != index) previous->Selected(false);
  // A concrete weapon and the random tile exclude each other, so the tile goes dark even when the
  // weapon turns out to be locked.
  randomSelected_->SetActive(false);
  e->Selected(true);
  IndexOf(List::Weapon, p) = index;
  curInforSelected = e->Record();
  // A weapon whose family is still to come is shown, but neither chosen nor sold: the match would
  // hand out another.
  if (curInforSelected && curInforSelected->isUnlock && playable) {
    Confirm(List::Weapon, p, index);
    HideUnlockButtons();
  } else if (curInforSelected && !curInforSelected->isUnlock && playable) {
    ShowButtons(List::Weapon, *e, *curInforSelected);
  } else {
    HideUnlockButtons();
  }
  // The preview changes for locked weapons too, so the player sees what is on offer; Restore later
  // brings back the confirmed one.
  PreviewWeapon(p, index);
  if (!quiet_) {
    LogUi("select_weapon)");
    FirstTime("value_change_weapon");
  }
  quiet_ = wasQuiet;
}

void UICharacterManager::ButtonSelectRandomWeapon() {
  SelectRandomWeapon(false);
}

// Sets the match number and its saved copy to 0 for the edited player. The weapon index, its cache
// and idWeapon are left alone, so the last concrete weapon is still remembered.
void UICharacterManager::SelectRandomWeapon(bool quiet) {
  if (!Manager::database) return;
  bool wasQuiet = quiet_;
  quiet_ = quiet_ || quiet;
  Click(List::Weapon);
  int p = Edited();
  Database& d = *Manager::database;
  GameManager* gm = GameManager::Ensure();
  (p ? gm->weaponR : gm->weaponB) = 0;
  (p ? d.idWeaponGameplay2 : d.idWeaponGameplay) = 0;
  // This flag follows player 1 only; Confirm clears it under the same condition.
  if (p == 0) Manager::Instance()->isRandomWeapon = true;
  // ClearHighlights also hides the random tile, so it has to come before the tile is lit.
  ClearHighlights(List::Weapon);
  randomSelected_->SetActive(true);
  HideUnlockButtons();
  PreviewRandomWeapon(p);
  SetName(ResourceManager::GetString("collection_random_weapon"));
  if (!quiet_) {
    // Random goes around Confirm and is saved here at once, while a tapped weapon waits in memory
    // for a later save, such as the one on closing the popup.
    Manager::Instance()->SaveData();
    LogUi("select_random_weapon)");
  }
  quiet_ = wasQuiet;
}

// Weapon pictures are numbered from 1, so position 4 draws "_5". An index without an element, or
// an element without its own animation, falls back to "Idle".
void UICharacterManager::PreviewWeapon(int player, int index) {
  Preview& v = previews_[player];
  auto* e = dynamic_cast<UIWeaponElement*>(Element(List::Weapon, index));
  v.weaponObject->SetActive(true);
  v.weapon->SetSprite(fmt::format("{}/_{}", Manager::Instance()->weaponAtlas, index + 1));
  v.figure->SetAnimation(e && !e->idAnimation.empty() ? e->idAnimation : "Idle", true);
}

void UICharacterManager::PreviewRandomWeapon(int player) {
  Preview& v = previews_[player];
  v.weaponObject->SetActive(true);
  v.weapon->SetSprite("collection/random");
  v.figure->SetAnimation("Idle/Idle", true);
  // Init draws both previews, but there is one name label, so only the edited player's preview may
  // write to it.
  if (player == Edited()) SetName(ResourceManager::GetString("collection_random_weapon"));
}

// Wings and pets ---------------------------------------------------------------------------------

void UICharacterManager::ButtonSelectWing(int index) {
  SelectWing(index, false);
}

void UICharacterManager::ButtonSelectWingDefault() {
  SelectWingDefault(false);
}

void UICharacterManager::ButtonSelectPet(int index) {
  SelectPet(index, false);
}

void UICharacterManager::ButtonSelectPetDefault() {
  SelectPetDefault(false);
}

// Shows a wing on the edited player and confirms it if owned; a locked one gets its unlock buttons
// while the saved wing stays.
void UICharacterManager::SelectWing(int index, bool quiet) {
  CollectionElement* e = Element(List::Wing, index);
  // Entry 0, a position outside the list and a missing database all go to the default selection,
  // which does its own database check.
  if (!e || index == 0 || !Manager::database) return SelectWingDefault(quiet);
  bool wasQuiet = quiet_;
  quiet_ = quiet_ || quiet;
  Click(List::Wing);
  int p = Edited();
  curInforSelected = e->Record();
  const auto& names = Manager::Instance()->setting.listIdWing;
  // The names leave out the none entry, so they sit one lower than the tiles: position 3 reads
  // names[2], and a position past the end shows an empty name.
  SetName(static_cast<size_t>(index - 1) < names.size() ? names[static_cast<size_t>(index - 1)] : "");
  ClearHighlights(List::Wing);
  e->Selected(true);
  IndexOf(List::Wing, p) = index;
  ShowWing(p, index);
  if (curInforSelected && curInforSelected->isUnlock) {
    Confirm(List::Wing, p, index);
    HideUnlockButtons();
  } else if (curInforSelected) {
    ShowButtons(List::Wing, *e, *curInforSelected);
  }
  if (!quiet_) FirstTime("value_change_wing");
  quiet_ = wasQuiet;
}

// Taking the wings off needs no ownership, so index, cache and saved value go to 0 together,
// without a detour through Confirm. The change is in memory until a later save.
void UICharacterManager::SelectWingDefault(bool quiet) {
  if (!Manager::database) return;
  bool wasQuiet = quiet_;
  quiet_ = quiet_ || quiet;
  Click(List::Wing);
  int p = Edited();
  HideUnlockButtons();
  SetName(" ");
  ClearHighlights(List::Wing);
  IndexOf(List::Wing, p) = CacheOf(List::Wing, p) = 0;
  (p ? Manager::database->idWing2 : Manager::database->idWing1) = 0;
  ShowWing(p, 0);
  Element(List::Wing, 0)->Selected(true);
  curInforSelected = nullptr;
  // The menu icons show player 1's saved wing and pet, so a change for player 2 doesn't touch
  // them.
  if (p == 0) RefreshMenuIcons();
  quiet_ = wasQuiet;
}

// Works as SelectWing does, with the same shift between tiles and names: pet position 1 reads
// names[0].
void UICharacterManager::SelectPet(int index, bool quiet) {
  CollectionElement* e = Element(List::Pet, index);
  if (!e || index == 0 || !Manager::database) return SelectPetDefault(quiet);
  bool wasQuiet = quiet_;
  quiet_ = quiet_ || quiet;
  Click(List::Pet);
  int p = Edited();
  curInforSelected = e->Record();
  const auto& names = Manager::Instance()->setting.listIdPet;
  SetName(static_cast<size_t>(index - 1) < names.size() ? names[static_cast<size_t>(index - 1)] : "");
  ClearHighlights(List::Pet);
  e->Selected(true);
  IndexOf(List::Pet, p) = index;
  ShowPet(p, index);
  if (curInforSelected && curInforSelected->isUnlock) {
    Confirm(List::Pet, p, index);
    HideUnlockButtons();
  } else if (curInforSelected) {
    ShowButtons(List::Pet, *e, *curInforSelected);
  }
  if (!quiet_) FirstTime("value_change_pet");
  quiet_ = wasQuiet;
}

// The pet counterpart of SelectWingDefault: look, confirmed choice and saved value all become 0,
// and the preview's pet is hidden.
void UICharacterManager::SelectPetDefault(bool quiet) {
  if (!Manager::database) return;
  bool wasQuiet = quiet_;
  quiet_ = quiet_ || quiet;
  Click(List::Pet);
  int p = Edited();
  HideUnlockButtons();
  SetName(" ");
  ClearHighlights(List::Pet);
  IndexOf(List::Pet, p) = CacheOf(List::Pet, p) = 0;
  (p ? Manager::database->idPet2 : Manager::database->idPet1) = 0;
  ShowPet(p, 0);
  Element(List::Pet, 0)->Selected(true);
  curInforSelected = nullptr;
  if (p == 0) RefreshMenuIcons();
  quiet_ = wasQuiet;
}

// Position k lights object k - 1 and turns the others off: 2 shows wings[1], and 0 matches none,
// so all are hidden.
void UICharacterManager::ShowWing(int player, int k) {
  Preview& v = previews_[player];
  for (size_t i = 0; i < v.wings.size(); ++i) v.wings[i]->SetActive(static_cast<int>(i) + 1 == k);
}

void UICharacterManager::ShowPet(int player, int k) {
  Preview& v = previews_[player];
  v.petObject->SetActive(k > 0);
  // Pet pictures are numbered from 0 while position 0 means no pet, so position 1 draws "pet0".
  if (k > 0) v.pet->SetSprite(fmt::format("{}/pet{}", Manager::Instance()->petAtlas, k - 1));
}

void UICharacterManager::RefreshMenuIcons() {
  if (!Manager::database) return;
  const Database& d = *Manager::database;
  Manager* s = Manager::Instance();
  // With nothing chosen, the first wing or pet is drawn in the other colour with its dot lit. The
  // numbering differs: idWing1 of 3 gives "wing3", idPet1 of 3 gives "pet2".
  iconWing_->SetSprite(fmt::format("{}/wing{}", s->wingAtlas, d.idWing1 > 0 ? d.idWing1 : 1));
  iconWing_->color = d.idWing1 > 0 ? colorPet1 : colorPet0;
  dotWing_->SetActive(d.idWing1 == 0);
  iconPet_->SetSprite(fmt::format("{}/pet{}", s->petAtlas, d.idPet1 > 0 ? d.idPet1 - 1 : 0));
  iconPet_->color = d.idPet1 > 0 ? colorPet1 : colorPet0;
  dotPet_->SetActive(d.idPet1 == 0);
}

// Choosing and unlocking -------------------------------------------------------------------------

void UICharacterManager::Confirm(List list, int player, int position) {
  Database& d = *Manager::database;
  CacheOf(list, player) = position;
  switch (list) {
    case List::Character:
      (player ? d.idCharacter2 : d.idCharacter) = charactersData[static_cast<size_t>(position)]->id;
      break;
    case List::Weapon: {
      (player ? d.idWeapon2 : d.idWeapon) = position;
      (player ? d.idWeaponGameplay2 : d.idWeaponGameplay) = position + 1;
      GameManager* gm = GameManager::Ensure();
      (player ? gm->weaponR : gm->weaponB) = position + 1;
      // A concrete weapon for player 1 ends the random choice made in SelectRandomWeapon.
      if (player == 0) Manager::Instance()->isRandomWeapon = false;
      break;
    }
    case List::Wing:
      (player ? d.idWing2 : d.idWing1) = position;
      if (player == 0) RefreshMenuIcons();
      break;
    case List::Pet:
      (player ? d.idPet2 : d.idPet1) = position;
      if (player == 0) RefreshMenuIcons();
      break;
  }
}

// Goes over all four lists, since the buttons of a list that was open before could still be
// showing. Offers a list doesn't have are null and skipped.
void UICharacterManager::HideUnlockButtons() {
  for (Buttons& b : buttons_)
    for (auto* o : {b.coin.get(), b.gem.get(), b.video.get(), b.tryVideo.get()})
      if (o) o->SetActive(false);
}

// Shows the offers of a locked entry as its flags allow. Prices and the video count are written
// even for a hidden button, so no label keeps the figures of the last entry.
void UICharacterManager::ShowButtons(List list, const CollectionElement& e, const CharacterDB& record) {
  HideUnlockButtons();
  Buttons& b = buttons_[At(list)];
  if (b.coin) {
    b.coin->SetActive(e.haveUnlockCoin);
    b.coinLabel->SetText(std::to_string(e.priceCoin));
  }
  b.gem->SetActive(e.haveUnlockGem);
  b.gemLabel->SetText(std::to_string(e.priceGem));
  b.video->SetActive(e.haveUnlockVideo);
  b.videoLabel->SetText(VideoCount(record, e.priceVideo));
  if (b.tryVideo) b.tryVideo->SetActive(e.haveTryVideo);
}

// Buys the entry the edited player is looking at. The checks come first, then the payment, and the
// unlock, choice and save follow only if Buy reports Unlocked.
void UICharacterManager::UnlockByCurrency(List list, bool coins) {
  Click(list);
  if (!Manager::database) return;
  int p = Edited();
  int position = IndexOf(list, p);
  CollectionElement* e = Element(list, position);
  CharacterDB* record = e ? e->Record() : nullptr;
  // The button alone isn't relied on: the entry must have a record and really offer this currency.
  if (!record || (coins ? !e->haveUnlockCoin : !e->haveUnlockGem)) return;
  // Mirrors the rule in SelectWeapon, so a weapon without behaviour isn't charged for.
  if (list == List::Weapon && !Playable(position)) return;
  int price = coins ? e->priceCoin : e->priceGem;
  Database& d = *Manager::database;
  Result r = CollectionUnlock::Buy(d, *record, coins ? Currency::Coin : Currency::Gem, price);
  if (r == Result::NotEnough) {
    Manager::Instance()->ShowMessage(ResourceManager::GetString(coins ? "not_enough_coins" : "not_enough_gems"));
    if (coins)
      if (UIMenuManager* menu = UIMenuManager::Instance()) menu->OpenPopupFreeCoin();
    return;
  }
  if (r != Result::Unlocked) return;  // a second tap of a bought entry
  // The tile is opened and the entry confirmed before the save below, so that one save holds
  // everything the purchase changed.
  e->Unlock(true);
  HideUnlockButtons();
  Confirm(list, p, position);
  Manager::Instance()->SaveData();  // the price, the unlock and the choice together
  if (UIMenuManager* menu = UIMenuManager::Instance()) menu->RefreshBalances();

  static const char* sources[] = {"unlock_character", "unlock_weapon", "unlock_wing", "unlock_pet"};
  if (coins)
    Tessera::Constant::LogCoinFlow(sources[At(list)], "out", price);
  else
    Tessera::Constant::LogGemFlow(sources[At(list)], "out", price);
  if (list == List::Character || list == List::Weapon) {
    const auto& names = Manager::Instance()->setting.listIdWeapon;
    // Fighters take their name from characterName and weapons from the settings list, which may be
    // too short. Wings and pets don't get here, so their purchases log the currency flow alone.
    std::string name = list == List::Character                        ? characterName[static_cast<size_t>(position)]
                       : static_cast<size_t>(position) < names.size() ? names[static_cast<size_t>(position)]
                                                                      : "";
    LogUnlock(list, coins ? Feature_UNLOCK_ITEM::TYPE_UNLOCK::_coin : Feature_UNLOCK_ITEM::TYPE_UNLOCK::_gem,
              Feature_UNLOCK_ITEM::ACTION_NAME::_unlock, name);
    static const char* values[2][2] = {{"oulock_character_by_coin", "unlock_character_by_gem"},
                                       {"unlock_weapon_by_coin)", "unlock_weapon_by_gem)"}};
    LogUi(values[list == List::Weapon][coins ? 0 : 1]);
  }
}

void UICharacterManager::ButtonUnlockCharacterByCoin() {
  UnlockByCurrency(List::Character, true);
}
void UICharacterManager::ButtonUnlockCharacterByGem() {
  UnlockByCurrency(List::Character, false);
}
void UICharacterManager::ButtonUnlockWeaponByCoin() {
  UnlockByCurrency(List::Weapon, true);
}
void UICharacterManager::ButtonUnlockWeaponByGem() {
  UnlockByCurrency(List::Weapon, false);
}
void UICharacterManager::ButtonUnlockWingByGem() {
  UnlockByCurrency(List::Wing, false);
}
void UICharacterManager::ButtonUnlockPetByGem() {
  UnlockByCurrency(List::Pet, false);
}
void UICharacterManager::ButtonUnlockCharacterByVideo() {
  UnlockByVideo(List::Character);
}
void UICharacterManager::ButtonUnlockWeaponByVideo() {
  UnlockByVideo(List::Weapon);
}
void UICharacterManager::ButtonUnlockWingByVideo() {
  UnlockByVideo(List::Wing);
}
void UICharacterManager::ButtonUnlockPetByVideo() {
  UnlockByVideo(List::Pet);
}

// Starts the video and leaves the credit to VideoWatched, which runs from the reward callback.
// Without an ads manager the tap ends after the click sound.
void UICharacterManager::UnlockByVideo(List list) {
  Click(list);
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  static const char* positions[] = {"ra_unlock_character", "ra_unlock_weapon", "ra_unlock_wing", "ra_unlock_pet"};
  static const char* logs[] = {"unlock_character_by_video", "unlock_weapon_by_video)", "unlock_wing_by_video)",
                               "unlock_pet_by_video)"};
  LogUi(logs[At(list)]);
  eng::Ref<UICharacterManager> self = this;
  ads->ShowRewardVideo(
      [self, list] {
        if (self) self->VideoWatched(list);
      },
      positions[At(list)]);
}

// Credits one watched video to the entry being looked at. Either this completes the unlock, which
// is then confirmed as the choice, or only the counter changes: with 3 needed and 2 now counted,
// the label reads "2/3".
void UICharacterManager::VideoWatched(List list) {
  if (!Manager::database) return;
  int p = Edited();
  int position = IndexOf(list, p);
  CollectionElement* e = Element(list, position);
  CharacterDB* record = e ? e->Record() : nullptr;
  if (!record || !e->haveUnlockVideo) return;
  Result r = CollectionUnlock::WatchedVideo(*record, e->priceVideo);
  // An entry that is already owned leaves before anything is changed, saved or logged.
  if (r == Result::AlreadyOwned) return;
  std::string name = list == List::Character ? characterName[static_cast<size_t>(position)] : "";
  if (r == Result::Unlocked) {
    e->Unlock(true);
    HideUnlockButtons();
    Confirm(list, p, position);
    LogUnlock(list, Feature_UNLOCK_ITEM::TYPE_UNLOCK::_ads, Feature_UNLOCK_ITEM::ACTION_NAME::_unlock, name);
  } else {
    buttons_[At(list)].videoLabel->SetText(VideoCount(*record, e->priceVideo));
  }
  // Saved at once: a watched video is never lost to a closed game.
  Manager::Instance()->SaveData();
  // Logged for each credited video; the one that completes the unlock therefore sends two events,
  // first the unlock and then this one.
  LogUnlock(list, Feature_UNLOCK_ITEM::TYPE_UNLOCK::_ads, Feature_UNLOCK_ITEM::ACTION_NAME::_click_button, name);
}

// Trials -----------------------------------------------------------------------------------------

void UICharacterManager::ButtonTryCharacter() {
  Click(List::Character);
  AdsManager* ads = AdsManager::instance.get();
  int index = IndexOf(List::Character, Edited());
  // Element serves as the range check here; the typed pointer is then taken from charactersData,
  // because the id is not part of the base class.
  UICharacterElement* e = Element(List::Character, index) ? charactersData[static_cast<size_t>(index)].get() : nullptr;
  if (!ads || !e || !e->haveTryVideo) return;
  LogUi("try_character)");
  eng::Ref<UICharacterManager> self = this;
  // Id and player are copied before the video starts, so the trial is for the fighter on screen at
  // the tap, whatever is selected when the video ends.
  std::string id = e->id;
  bool player1 = !selectedPlayer2;
  ads->ShowRewardVideo(
      [self, id, player1] {
        if (!self) return;
        Manager* s = Manager::Instance();
        // The trial lives in these temporary fields and leaves the saved choice alone, so the
        // fighter stays locked. Init clears the trial flags on the next return to the menu.
        s->isTryCharacer = true;
        s->idTempCharacter = id;
        s->isTryPlayer1 = s->isTryCharacer1 = player1;
        self->StartTrialMatch();
      },
      "ra_try_character");
}

void UICharacterManager::ButtonTryWeapon() {
  Click(List::Weapon);
  AdsManager* ads = AdsManager::instance.get();
  int index = IndexOf(List::Weapon, Edited());
  CollectionElement* e = Element(List::Weapon, index);
  // A trial also needs a weapon with behaviour, as the match is going to use it.
  if (!ads || !e || !e->haveTryVideo || !Playable(index)) return;
  eng::Ref<UICharacterManager> self = this;
  bool player1 = !selectedPlayer2;
  ads->ShowRewardVideo(
      [self, index, player1] {
        if (!self) return;
        Manager* s = Manager::Instance();
        // Stored as a weapon number counting from 1, like the gameplay numbers, so position 4 is
        // tried as 5.
        s->idTempWeapon = index + 1;
        s->isTryPlayer1 = player1;
        s->isTryWeapon = true;
        LogUi("try_weapon)");
        self->StartTrialMatch();
      },
      "ra_try_weapon");
}

// The trial's one match: two players while their set-up is open, quick play otherwise.
void UICharacterManager::StartTrialMatch() {
  UIMenuManager* menu = UIMenuManager::Instance();
  if (!menu) return;
  if (twoPlayer_)
    menu->ButtonMultiplayMode();
  else
    menu->ButtonQuickPlayMode();
}

// Tabs and the popup -----------------------------------------------------------------------------

void UICharacterManager::Restore(List list) {
  // Works on the edited player. Code that switches players has to call this before changing
  // selectedPlayer2, or the wrong player's look is reset.
  int p = Edited();
  Database* d = Manager::database ? &*Manager::database : nullptr;
  if (!d) return;
  switch (list) {
    case List::Character:
      // Goes through the full selection, which also resets skin, effects and name, and confirms an
      // owned fighter again.
      SelectCharacter(CacheOf(List::Character, p), true);
      break;
    case List::Weapon: {
      ClearHighlights(List::Weapon);
      GameManager* gm = GameManager::Ensure();
      // 0 means random: the tile is lit rather than a weapon, though the index still goes back to
      // the last concrete one.
      int gameplay = p ? gm->weaponR : gm->weaponB;
      int cached = CacheOf(List::Weapon, p);
      IndexOf(List::Weapon, p) = cached;
      if (gameplay != 0) {
        if (CollectionElement* e = Element(List::Weapon, cached)) e->Selected(true);
        PreviewWeapon(p, cached);
      } else {
        randomSelected_->SetActive(true);
        PreviewRandomWeapon(p);
      }
      break;
    }
    case List::Wing:
    case List::Pet: {
      // An index of 0 was set together with cache and saved value by the default selection, so
      // there is nothing to undo.
      if (IndexOf(list, p) == 0) break;
      ClearHighlights(list);
      int saved = list == List::Wing ? (p ? d->idWing2 : d->idWing1) : (p ? d->idPet2 : d->idPet1);
      int k = saved != 0 ? CacheOf(list, p) : 0;
      if (CollectionElement* e = Element(list, k)) e->Selected(true);
      IndexOf(list, p) = k;
      if (list == List::Wing)
        ShowWing(p, k);
      else
        ShowPet(p, k);
      break;
    }
  }
}

// Switches to one list and resets the other three to their confirmed choices, so a locked entry
// left behind on another tab doesn't stay on the preview.
void UICharacterManager::OpenList(List list, bool animate) {
  list_ = list;
  for (size_t i = 0; i < 4; ++i) {
    bool on = i == At(list);
    tabsOn_[i]->SetActive(on);
    if (!on) lists_[i]->SetActive(false);
  }
  eng::GameObject& shown = *lists_[At(list)];
  shown.SetActive(true);
  // A short swell, not a popup of its own: the focus keeps the tabs and the unlock buttons.
  eng::Tweens::Get().Kill(shown);
  // The scale is set even without animation, because a swell cut short by the line above could
  // leave the list below full size.
  shown.transform().SetLocalScale({animate ? 0.9f : 1.0f, animate ? 0.9f : 1.0f});
  if (animate) eng::Tweens::Get().Scale(shown, {1, 1}, 0.25f).SetEase(eng::Easing::QuadOut);
  HideUnlockButtons();
  for (List other : {List::Character, List::Weapon, List::Wing, List::Pet})
    if (other != list) Restore(other);
  // The name shown is the open list's choice.
  int p = Edited();
  const Manager* s = Manager::Instance();
  switch (list) {
    case List::Character:
      // Restoring the other lists has written to the shared label, so the name has to be set after
      // that loop.
      SetName(characterName[static_cast<size_t>(IndexOf(List::Character, p))]);
      break;
    case List::Weapon: {
      GameManager* gm = GameManager::Ensure();
      int i = IndexOf(List::Weapon, p);
      if ((p ? gm->weaponR : gm->weaponB) == 0)
        SetName(ResourceManager::GetString("collection_random_weapon"));
      else if (static_cast<size_t>(i) < s->setting.listIdWeapon.size())
        SetName(s->setting.listIdWeapon[static_cast<size_t>(i)]);
      break;
    }
    case List::Wing:
    case List::Pet: {
      // Position 0 shows a blank; position 1 reads names[0], as the none entry has no name.
      int k = IndexOf(list, p);
      const auto& names = list == List::Wing ? s->setting.listIdWing : s->setting.listIdPet;
      SetName(k > 0 && static_cast<size_t>(k - 1) < names.size() ? names[static_cast<size_t>(k - 1)] : " ");
      break;
    }
  }
}

void UICharacterManager::ButtonOpenCharacter() {
  // Player 2's saved fighter stays as chosen: opening a tab never resets a choice.
  Click(List::Character);
  OpenList(List::Character, true);
  LogUi("show_character)");
  FirstTime("value_open_hero");
}

void UICharacterManager::ButtonOpenWeapon() {
  Click(List::Weapon);
  OpenList(List::Weapon, true);
  LogUi("show_weapon)");
  FirstTime("value_open_weapon");
}

void UICharacterManager::ButtonOpenWing() {
  Click(List::Wing);
  OpenList(List::Wing, true);
  FirstTime("value_open_wing");
}

void UICharacterManager::ButtonOpenPet() {
  Click(List::Pet);
  OpenList(List::Pet, true);
  FirstTime("value_open_pet");
}

// Safe to call when already open: the second call returns early, and OpenWingFromMenu and
// OpenPetFromMenu then just change the tab.
void UICharacterManager::OpenPopupInfo() {
  if (!initialised_) Init();
  if (popupShown()) return;
  Click(List::Character);
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuInfo);
  RefreshLocks();  // the chest, the slot machine and the calendar give entries too
  AnimationPopup::Instance()->ShowWithBackdrop(popup_.get(), content_.get());
  OpenList(List::Character, false);
  LogUi("show_info");
}

void UICharacterManager::ClosePopupInfo() {
  if (!popupShown()) return;
  // The two-player set-up must close first. It sets the back key to MenuInfo while the popup is
  // still showing, and the change to Menu below then has the last word.
  if (twoPlayer_) ButtonClose2Player();
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  if (!quiet_) SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::Back);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  AnimationPopup::Instance()->HideWithBackdrop(popup_.get(), content_.get());
  HideUnlockButtons();
  // All four lists are reset, the open one included, so a locked entry doesn't stay on the menu's
  // preview.
  for (List list : {List::Character, List::Weapon, List::Wing, List::Pet}) Restore(list);
  // Restoring confirmed the owned entries again; what the player chose is kept.
  Manager::Instance()->SaveData();
  LogUi("close_info");
}

// The popup opens on the fighters, then the wing tab replaces them; the reverse order would leave
// the fighters showing.
void UICharacterManager::OpenWingFromMenu() {
  OpenPopupInfo();
  ButtonOpenWing();
}

void UICharacterManager::OpenPetFromMenu() {
  OpenPopupInfo();
  ButtonOpenPet();
}

// Two players and the survival panel -------------------------------------------------------------

void UICharacterManager::ScalePreview(int player, float scale, float seconds) {
  eng::GameObject& o = *previews_[player].root;
  eng::Tweens::Get().Scale(o, {scale, scale}, seconds);
}

// Opens the set-up for two: preview 1 moves aside, preview 2 slides in, and player 2 becomes the
// edited one. A second tap while it is open does nothing.
void UICharacterManager::ButtonOpen2Player() {
  if (twoPlayer_ || !Manager::database) return;
  Click(List::Character);
  twoPlayer_ = true;
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  Manager::Instance()->gameMode = GameMode::TwoPlayer;
  buttonOpen2Player_->SetActive(false);
  buttonFight2Player_->SetActive(true);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu2PlayerMode);
  OpenList(List::Character, false);
  eng::Tweens& t = eng::Tweens::Get();
  eng::GameObject& one = *previews_[0].root;
  t.Kill(one);
  ScalePreview(0, scaleParentCharacterSelected, 1);
  eng::Ref<UICharacterManager> self = this;
  // The player buttons appear when the one-second move ends, and only if the set-up is still open
  // and current; closing it earlier must not bring them back.
  t.MoveLocal(one, position2Player, 1).OnComplete([self] {
    if (self && self->twoPlayer_ && BackkeyManager::Instance()->currentPopup == CurrentPopup::Menu2PlayerMode) {
      self->buttonPlayer1_->SetActive(true);
      self->buttonPlayer2_->SetActive(true);
    }
  });
  eng::GameObject& two = *previews_[1].root;
  // A closing slide may still be running, and its completion hides this preview, so it is stopped
  // before the preview is shown again.
  t.Kill(two);
  two.SetActive(true);
  two.transform().SetLocalPosition({position2Player2.x, hiddenY2});
  t.MoveLocalY(two, position2Player2.y, 1);
  SelectPlayer(true);
  LogUi("show_2player_mode");
  FirstTime("value_open_2player");
}

// Hands the shared tiles, name and unlock buttons from one player to the other. The first half
// still acts on the player being left, and the second, after selectedPlayer2 changes, on the new
// one.
void UICharacterManager::SelectPlayer(bool player2) {
  if (!Manager::database) return;
  HideUnlockButtons();
  // Must run before the switch: the player being left may be looking at locked entries, and
  // Restore works on the edited player.
  for (List list : {List::Weapon, List::Wing, List::Pet}) Restore(list);
  if (player2 != selectedPlayer2) SelectCharacter(CacheOf(List::Character, Edited()), true);
  int leaving = Edited();
  // Both the confirmed weapon and the one looked at go dark, since the tiles are about to show the
  // other player's choice.
  if (CollectionElement* e = Element(List::Weapon, CacheOf(List::Weapon, leaving))) e->Selected(false);
  if (CollectionElement* e = Element(List::Weapon, IndexOf(List::Weapon, leaving))) e->Selected(false);
  selectedPlayer2 = player2;
  int p = Edited();
  ScalePreview(p, scaleParentCharacterSelected, 0.1f);
  // Players are 0 and 1, so 1 - p is the other one, which shrinks as the edited one grows.
  ScalePreview(1 - p, scaleParentCharacter, 0.1f);
  imagePlayer1_->SetSprite(player2 ? "collection/player_off" : "collection/player_on");
  imagePlayer2_->SetSprite(player2 ? "collection/player_on" : "collection/player_off");
  for (List list : {List::Character, List::Wing, List::Pet}) {
    ClearHighlights(list);
    // The new player starts from confirmed choices, not from whatever was looked at last.
    IndexOf(list, p) = CacheOf(list, p);
    if (CollectionElement* e = Element(list, CacheOf(list, p))) e->Selected(true);
  }
  bool wasQuiet = quiet_;
  quiet_ = true;
  // Selecting the confirmed fighter again refreshes skin, name, effects and profile for the new
  // player, without sound or events.
  SelectCharacter(CacheOf(List::Character, p), true);
  quiet_ = wasQuiet;
  Restore(List::Weapon);
  // The fighters' tab has just been set up by the lines above; another open tab needs OpenList to
  // show the new player's name and highlights.
  if (list_ != List::Character) OpenList(list_, false);
}

// Leaves the set-up for two and returns editing to player 1. It is used by its back-key closer and
// by ClosePopupInfo, so the popup may or may not be staying open.
void UICharacterManager::ButtonClose2Player() {
  if (!twoPlayer_) return;
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  if (CollectionElement* e = Element(List::Weapon, indexWeapon2)) e->Selected(false);
  buttonOpen2Player_->SetActive(true);
  buttonFight2Player_->SetActive(false);
  buttonPlayer1_->SetActive(false);
  buttonPlayer2_->SetActive(false);
  BackkeyManager::Instance()->ChangeCurrentPopup(popupShown() ? CurrentPopup::MenuInfo : CurrentPopup::Menu);
  // Runs while the edited player is still the one from the set-up, so that player's unconfirmed
  // looks are dropped.
  for (List list : {List::Weapon, List::Wing, List::Pet}) Restore(list);
  HideUnlockButtons();
  twoPlayer_ = false;
  bool wasQuiet = quiet_;
  quiet_ = true;
  // The menu edits player 1, so if player 2 was selected, the fighter is put back first and then
  // the selection switches.
  if (selectedPlayer2) {
    SelectCharacter(cacheIndexLastSelectCharacter2, true);
    SelectPlayer(false);
  }
  quiet_ = wasQuiet;
  eng::Tweens& t = eng::Tweens::Get();
  eng::GameObject& one = *previews_[0].root;
  t.Kill(one);
  ScalePreview(0, scaleParentCharacterDefault, 1);
  t.MoveLocal(one, positionDefault, 0.5f);
  eng::GameObject& two = *previews_[1].root;
  t.Kill(two);
  eng::Ref<eng::GameObject> ref = &two;
  // The second preview is hidden only once it has slid out; the handle is tested because the
  // object may be gone by then.
  t.MoveLocalY(two, hiddenY2, 0.5f).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
  Manager::Instance()->SaveData();
  LogUi("close_2player_mode");
}

void UICharacterManager::ButtonFight2Player() {
  if (!twoPlayer_) return;
  // Choices confirmed by a tap may exist only in memory so far, so they are saved before the match
  // starts.
  Manager::Instance()->SaveData();
  if (UIMenuManager* menu = UIMenuManager::Instance()) menu->ButtonMultiplayMode();
}

// Moves player 1's preview to its survival place and takes away the collection button, so the
// popup can't be opened from there meanwhile.
void UICharacterManager::ButtonOpenSurvivalMode() {
  if (survival_) return;
  survival_ = true;
  if (eng::GameObject* info = engine().Find("ButtonCollection")) info->SetActive(false);
  eng::Tweens::Get().MoveLocal(*previews_[0].root, positionSurvival, 0.5f);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuSurvivalMode);
  LogUi("show_survival_mode");
}

void UICharacterManager::ButtonCloseSurvivalMode() {
  if (!survival_) return;
  survival_ = false;
  // The button was switched off when the panel opened, so this search has to include inactive
  // objects.
  if (eng::GameObject* info = engine().FindIncludingInactive("ButtonCollection")) info->SetActive(true);
  eng::Tweens::Get().MoveLocal(*previews_[0].root, positionDefault, 0.5f);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  LogUi("close_survival_mode");
}
