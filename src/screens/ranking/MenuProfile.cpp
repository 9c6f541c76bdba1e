/*
 * Switches the menu between a login button and a profile panel. The choice rests on the stored
 * "auto_login" value rather than on the manager's state, so a login from an earlier start shows at
 * once. Refresh() runs at creation and on each login notification received while active, and
 * OnFrame() adds the picture and flag once their data is there.
 */
#include "screens/ranking/MenuProfile.h"

#include "online/FacebookManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/services/SocialLogin.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"
#include "services/Feature_LOGIN_FB.h"
#include "services/Tracker.h"
#include "session/Manager.h"

namespace {
constexpr const char* kProfileScreen = "ui/Ranking.json";
}

void MenuProfile::OnCreated() {
  FacebookManager::Ensure();
  panel_ = &screens::Need(gameObject(), "Profile Panel", kProfileScreen);
  login_ = engine().Find("btnLoginFacebook");
  if (login_)
    if (auto* b = login_->GetComponent<eng::Button>()) b->AddListener(screens::Call(this, &MenuProfile::ButtonLogin));
  Refresh();
}

void MenuProfile::OnActivated() {
  // A nonzero id means already subscribed; adding again would lose the id needed to remove the
  // first listener.
  if (listener_) return;
  eng::Ref<MenuProfile> self = this;
  listener_ = FacebookManager::onLoggedIn.Add([self] {
    if (self) self->Refresh();
  });
}

void MenuProfile::OnDeactivated() {
  FacebookManager::onLoggedIn.Remove(listener_);
  listener_ = 0;
}

void MenuProfile::OnDestroyed() {
  FacebookManager::onLoggedIn.Remove(listener_);
}

void MenuProfile::ButtonLogin() {
  FacebookManager* facebook = FacebookManager::Ensure();
  Feature_LOGIN_FB e;
  e.action_name = Feature_LOGIN_FB::ACTION_NAME::_click_login;
  Tracker::LogEvent(e);
  facebook->OnLoginClick();
  facebook->LoadCountryCode();
  // Say where the sign-in went on, or why it could not start.
  eng::SocialLogin* sdk = eng::SocialLogin::Find();
  // The state is read after OnLoginClick(), so it reflects this attempt. An uninitialized service
  // takes precedence; the browser message needs a sign-in in progress and an empty "login_user"
  // setting.
  if (sdk && !sdk->IsInitialized())
    Manager::Instance()->ShowMessage(ResourceManager::GetString("login_unavailable"));
  else if (sdk && sdk->IsSigningIn() && eng::Settings::Main().GetString("login_user").empty())
    Manager::Instance()->ShowMessage(ResourceManager::GetString("login_in_browser"));
}

void MenuProfile::Refresh() {
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  // A missing value reads as 0, which means logged out.
  bool loggedIn = store.GetInt("auto_login", 0) == 1;
  if (login_) login_->SetActive(!loggedIn);
  panel_->SetActive(loggedIn);
  if (!loggedIn) return;
  FacebookManager* facebook = FacebookManager::instance.get();
  // The loaded player's name wins; the stored one serves while the manager has no player yet.
  std::string name = facebook && facebook->player ? facebook->player->userName : store.GetString("fb_name", "");
  if (eng::GameObject* o = panel_->FindDescendant("textProfileName"))
    if (auto* l = o->GetComponent<eng::Label>()) l->SetText(name);
  if (eng::GameObject* o = panel_->FindDescendant("imgProfileFlag")) {
    const eng::Sprite* flag = FacebookManager::Flag(store.GetString("country_code", ""));
    if (auto* image = o->GetComponent<eng::UiImage>()) image->sprite = flag;
    // A flag hidden here is also the signal for OnFrame() to keep looking for one.
    o->SetActive(flag != nullptr);
  }
}

void MenuProfile::OnFrame() {
  // The picture and the country code arrive after the login's notification.
  FacebookManager* facebook = FacebookManager::instance.get();
  // pictureShown_ is set only once an image has reached the panel, so the check repeats each frame
  // until then and the picture is not set again afterwards.
  if (!pictureShown_ && facebook && facebook->player && facebook->player->avatar &&
      !facebook->player->avatar->rgba.empty())
    if (eng::GameObject* o = panel_->FindDescendant("imgProfileAvatar")) {
      o->GetComponent<eng::RawImage>()->SetImage(*facebook->player->avatar);
      o->SetActive(true);
      pictureShown_ = true;
    }
  // Once the flag is active this condition fails, which ends the per-frame reads of the stored
  // country code.
  if (eng::GameObject* o = panel_->FindDescendant("imgProfileFlag"); o && !o->activeSelf() && panel_->activeSelf())
    if (const eng::Sprite* flag = FacebookManager::Flag(eng::KeyValueStore::Main().GetString("country_code", ""))) {
      o->GetComponent<eng::UiImage>()->sprite = flag;
      o->SetActive(true);
    }
}
