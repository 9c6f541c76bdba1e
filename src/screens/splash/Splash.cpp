/*
 * Plays the launch sequence and then leaves, once, for the menu or the tutorial match. Run sets
 * the waits and decides whether an ad comes first, while LoadScene picks the destination from the
 * saved isFirstTut flag. The tutorial is arranged by writing fighter, weapon and opponent into the
 * shared Manager and GameManager, so those writes must come before the loading screen and the
 * delayed match start.
 */
#include "screens/splash/Splash.h"

#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "screens/common/ScreenNames.h"
#include "screens/splash/LoadingAnim.h"
#include "services/AdsManager.h"
#include "services/Feature_LEVEL_USER.h"
#include "services/RemoteConfigControl.h"
#include "services/Tracker.h"
#include "session/Manager.h"

namespace {
constexpr int kTutorialWeapon = 45;
const char* const kTutorialCharacter = "char_spiderman";
const char* const kTutorialEnemy = "char_venom";

// True when the platform is iOS and the remote ios value is 0; the default character then replaces
// the two named tutorial ones.
bool PlainCharacters() {
  return Manager::Instance()->isIos && RemoteConfigControl::Current(&RemoteConfigControl::ios) == 0;
}
}  // namespace

void Splash::Load(eng::FieldReader& fields) {
  fields.ReadObject("skin", skin);
  fields.ReadObject("textVersion", textVersion);
  fields.Read("version", version);
  fields.Read("firstWait", firstWait);
  fields.Read("laterWait", laterWait);
  fields.Read("tutorialDelay", tutorialDelay);
}

eng::Routine Splash::Run() {
  engine().time.targetFrameRate = 50;
  if (textVersion)
    if (auto* l = textVersion->GetComponent<eng::Label>()) l->SetText("VERSION - " + version);
  co_await eng::WaitRealSeconds{firstWait};
  if (skin) {
    skin->SetActive(true);
    if (auto* f = skin->GetComponent<eng::Figure>())
      f->SetSkin(PlainCharacters() ? "Char/char_default" : std::string("Char/") + kTutorialCharacter);
  }
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  // First_Open is saved before leaving, so the later wait and the opening ad are skipped on this
  // launch alone.
  if (store.GetInt("First_Open", 0) == 0) {
    store.SetInt("First_Open", 1);
    store.Save();
    LoadScene();
    co_return;
  }
  co_await eng::WaitRealSeconds{laterWait};
  if (RemoteConfigControl::loadRemoveConfigSuccess &&
      RemoteConfigControl::Current(&RemoteConfigControl::startapp_enable)) {
    co_await eng::WaitRealSeconds{static_cast<float>(RemoteConfigControl::StartAppWaitSeconds())};
    if (AdsManager* ads = AdsManager::instance.get()) {
      eng::Ref<Splash> self = this;
      ads->ShowAdUnit(
          [self] {
            if (self) self->LoadScene();
          },
          "fa_open_game", true);
      // The ad's callback does the leaving. Falling through would change scene without waiting for
      // it.
      co_return;
    }
  }
  LoadScene();
}

void Splash::LoadScene() {
  // Keeps a repeated call from loading or setting up the match twice.
  if (left_) return;
  left_ = true;
  Manager* session = Manager::Instance();
  // First_Open plays no part here: without a database, or until isFirstTut is set, a later launch
  // gets the tutorial too.
  if (Manager::database && Manager::database->isFirstTut) {
    engine().LoadScene(scenes::kMenu);
    return;
  }
  // The tutorial: one round at level 1 on its own map, both fighters with the tutorial weapon.
  bool plain = PlainCharacters();
  session->idTempCharacter = plain ? "char_default" : kTutorialCharacter;
  // With both flags set, LoadingAnim::SetPreviews puts idTempCharacter on the left side.
  session->isTryCharacer = session->isTryCharacer1 = true;
  session->idTempWeapon = kTutorialWeapon;
  session->isTryWeapon = session->isTryPlayer1 = true;
  session->idCurEnemyStory = plain ? "char_default" : kTutorialEnemy;
  if (Manager::database) Manager::database->idWing1 = 6;
  session->gameMode = GameMode::QuickPlay;
  session->ResetStory();
  GameManager* gm = GameManager::Ensure();
  gm->AiLevel = 1;
  gm->weaponB = kTutorialWeapon;
  // This reads the character ids at once for its previews, so it has to follow the assignments
  // above.
  LoadingAnim::Instance()->CallStartLoading();
  eng::Ref<GameManager> duel = gm;
  // The delay lets the loading screen show before the match starts; the reference is checked
  // because the GameManager may be gone by then.
  Invoke(
      [duel] {
        if (duel) duel->OnSinglePlayClick();
      },
      tutorialDelay);
  Feature_LEVEL_USER e;
  e.value = "0";
  Tracker::LogEvent(e);
}
