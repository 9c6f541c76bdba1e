/*
 * Builds a column of score rows, best first, and keeps a login button in step with the login
 * state. Init() sorts a copy of the list and creates one row per user up to the limit, while
 * RefreshLogin() runs at creation, at activation and on the login notification. The subscription
 * lasts only while the board is active, with listener_ at zero meaning none is held.
 */
#include "screens/ranking/HighScoreBoard.h"

#include <algorithm>

#include "online/FacebookManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "screens/common/ScreenBinding.h"
#include "screens/ranking/HighScoreItem.h"
#include "services/Constant.h"

namespace {
constexpr const char* kBoardScreen = "ui/Ranking.json";
// Rows step down by this much: the first sits at y 0, the second at -78 and the eighth at -546.
constexpr float kBoardRowHeight = 78;
}  // namespace

void HighScoreBoard::OnCreated() {
  instance = this;
  container_ = &screens::Need(gameObject(), "contentHighScore", kBoardScreen);
  btLogin_ = &screens::Need(gameObject(), "btLogin", kBoardScreen);
  empty_ = &screens::Need(gameObject(), "High Score Empty", kBoardScreen);
  screens::BindButtons(gameObject(), kBoardScreen, {{"btLogin", screens::Call(this, &HighScoreBoard::OnFbClick)}});
  RefreshLogin();
}

void HighScoreBoard::OnActivated() {
  if (listener_) return;
  eng::Ref<HighScoreBoard> self = this;
  listener_ = FacebookManager::onLoggedIn.Add([self] {
    if (self) self->RefreshLogin();
  });
  // A login may have completed while the board was inactive and not listening, so the state is
  // read again.
  RefreshLogin();
}

void HighScoreBoard::OnDeactivated() {
  FacebookManager::onLoggedIn.Remove(listener_);
  listener_ = 0;
}

void HighScoreBoard::OnDestroyed() {
  FacebookManager::onLoggedIn.Remove(listener_);
  // A newer board may have taken over the shared reference, which must then stay.
  if (instance.get() == this) instance = nullptr;
}

void HighScoreBoard::RefreshLogin() {
  FacebookManager* facebook = FacebookManager::instance.get();
  // The button stays until the manager exists, is logged in and has a player; a login without its
  // player yet still shows it.
  if (btLogin_) btLogin_->SetActive(!(facebook && facebook->IsLoggedIn() && facebook->player));
}

void HighScoreBoard::Init(const std::vector<FacebookUser>& list) {
  isInit = true;
  // A board of one score reads best from the top, whatever order the list came in.
  std::vector<FacebookUser> sorted = list;
  // Equal scores keep the order they came in. Sorting before the row limit applies means that, of
  // ten users, the two lowest are left out.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  int shown = 0;
  for (const FacebookUser& user : sorted) {
    if (shown == kMaxRows) break;
    eng::GameObject* row = eng::ObjectTemplate::Instantiate(kItemPrefab, container_.get());
    row->transform().SetLocalPosition({0, -kBoardRowHeight * static_cast<float>(shown++)});
    auto* item = row->GetComponent<HighScoreItem>();
    // The component is added only where the template does not already carry one.
    if (!item) item = row->AddComponent<HighScoreItem>();
    item->Init(user);
  }
  // An answer without scores says so rather than leaving a blank board.
  empty_->SetActive(shown == 0);
}

void HighScoreBoard::Active(bool isShow) {
  gameObject().SetActive(isShow);
}

void HighScoreBoard::OnFbClick() {
  FacebookManager::Ensure()->OnLoginClick();
  Tessera::Constant::LogUIInteraction("menu", "click", "login_facebook");
}
