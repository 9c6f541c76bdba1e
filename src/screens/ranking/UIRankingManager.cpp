/*
 * Drives the ranking popup: opening and closing it, switching between the online and survival
 * lists, and paging through rows. Choosing a tab for the first time sends its request; the reply
 * returns through Completed, which builds the rows, shows the player's own entry and may feed the
 * score board. Rows are created once and kept, and ShowPage decides which are active and where
 * they stand. The active panel is the sole record of the current tab, so a tab method must switch
 * panels before it calls ShowPage. Both tabs share page_, which goes back to 0 on a switch.
 */
#include "screens/ranking/UIRankingManager.h"

#include <algorithm>

#include "online/FacebookManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/ranking/HighScoreBoard.h"
#include "screens/ranking/UIRankingItem.h"
#include "services/AdsManager.h"
#include "services/Feature_LEVEL_USER.h"
#include "services/Tracker.h"

namespace {

constexpr const char* kScreen = "ui/Ranking.json";
constexpr float kRowHeight = 84;

}  // namespace

void UIRankingManager::OnCreated() {
  eng::GameObject& root = gameObject();
  auto need = [&](const char* name) { return &screens::Need(root, name, kScreen); };
  popup_ = need("popupRanking");
  content_ = need("contentPopupRanking");
  panelGlobal_ = need("panelGlobal");
  panelSurvival_ = need("panelSurvival");
  tabOnlineActive_ = need("tabOnlineActive");
  tabSurvivalActive_ = need("tabSurvivalActive");
  contentOnline_ = need("contentOnline");
  contentSurvival_ = need("contentSurvival");
  userOnline_ = need("userOnline");
  userSurvival_ = need("userSurvival");
  empty_ = need("Ranking Empty");
  pageLabel_ = need("textRankPage")->GetComponent<eng::Label>();
  auto call = [this](void (UIRankingManager::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(root, kScreen,
                       {
                           {"ButtonOnlineTab", call(&UIRankingManager::ButtonOnlineTab)},
                           {"ButtonSurvivalTab", call(&UIRankingManager::ButtonSurvivalTab)},
                           {"ButtonRankNext", call(&UIRankingManager::NextPage)},
                           {"ButtonRankPrev", call(&UIRankingManager::PreviousPage)},
                           {"ButtonCloseRanking", call(&UIRankingManager::Close)},
                       });
  // This button is looked up through the engine rather than under root, so it may be absent; the
  // popup then simply gets no opener here.
  if (eng::GameObject* open = engine().Find("ButtonRanking"))
    if (auto* b = open->GetComponent<eng::Button>()) b->AddListener(call(&UIRankingManager::Open));
  popup_->SetActive(false);
  userOnline_->SetActive(false);
  userSurvival_->SetActive(false);
  eng::Ref<UIRankingManager> self = this;
  // The closer returns false when this object is gone or the popup is hidden. It returns true even
  // while a close is already under way, because Close then returns at once.
  BackkeyManager::Instance()->SetCloser(CurrentPopup::MenuRanking, [self] {
    if (!self || !self->popup_->activeSelf()) return false;
    self->Close();
    return true;
  });
}

void UIRankingManager::Open() {
  // A popup that is still active but closing may be opened again, which is why closing_ is tested
  // too.
  if (popup_->activeSelf() && !closing_) return;
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  // The stored flag limits this event to the first opening recorded in the store.
  if (store.GetInt("value_open_ranking", 0) == 0) {
    store.SetInt("value_open_ranking", 1);
    store.Save();
    Feature_LEVEL_USER e;
    e.value = "value_open_ranking";
    Tracker::LogEvent(e);
  }
  // Nothing else lowers this flag, and Close refuses to run while it is up.
  closing_ = false;
  AnimationPopup::Instance()->ShowWithBackdrop(popup_.get(), content_.get());
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuRanking);
  if (HighScoreBoard* board = HighScoreBoard::instance.get()) board->Active(true);
  ButtonOnlineTab();
}

void UIRankingManager::Close() {
  if (closing_ || !popup_->activeSelf()) return;
  // Raised before the ad, so a second press while the ad is up does not ask for another close.
  closing_ = true;
  eng::Ref<UIRankingManager> self = this;
  auto close = [self] {
    if (!self) return;
    AnimationPopup::Instance()->HideWithBackdrop(self->popup_.get(), self->content_.get());
    BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(close, "fa_close_ranking");
  else
    close();
}

void UIRankingManager::ButtonOnlineTab() {
  if (!isOnlineInit) {
    // Raised when the request goes out, not when the reply arrives: Fill appends, so a second
    // request would list the players twice.
    isOnlineInit = true;
    eng::Ref<UIRankingManager> self = this;
    // Ensure is evaluated before the arguments (C++17 ordering), so it has run by the time
    // instance is read for the last one.
    FacebookManager::Ensure()->GetListHighScore(
        countUserDisplay, true,
        [self](const DataRanking& ranking) {
          if (self) self->Completed(ranking, true);
        },
        FacebookManager::instance->player);
  }
  panelGlobal_->SetActive(true);
  tabOnlineActive_->SetActive(true);
  panelSurvival_->SetActive(false);
  tabSurvivalActive_->SetActive(false);
  page_ = 0;
  ShowPage();
}

void UIRankingManager::ButtonSurvivalTab() {
  if (!isSurvivalInit) {
    isSurvivalInit = true;
    eng::Ref<UIRankingManager> self = this;
    FacebookManager::Ensure()->GetListHighScore(
        countUserDisplay, false,
        [self](const DataRanking& ranking) {
          if (self) self->Completed(ranking, false);
        },
        FacebookManager::instance->player);
  }
  panelSurvival_->SetActive(true);
  tabSurvivalActive_->SetActive(true);
  panelGlobal_->SetActive(false);
  tabOnlineActive_->SetActive(false);
  page_ = 0;
  ShowPage();
}

bool UIRankingManager::onlineShown() const {
  return panelGlobal_ && panelGlobal_->activeSelf();
}

// The reply goes to the tab that asked for it, which may no longer be the tab in view.
void UIRankingManager::Completed(const DataRanking& ranking, bool isOnline) {
  if (isOnline)
    InitOnline(ranking.online);
  else
    InitSurvival(ranking.survival);
  ShowUser(ranking.user, isOnline);
  // Every reply carries both lists: the score board takes the survival players of the first one.
  if (HighScoreBoard* board = HighScoreBoard::instance.get(); board && !board->isInit) board->Init(ranking.survival);
}

void UIRankingManager::ShowUser(const FacebookUser& user, bool isOnline) {
  eng::GameObject* own = (isOnline ? userOnline_ : userSurvival_).get();
  // An empty name leaves the row hidden, as OnCreated set it.
  if (user.userName.empty()) return;
  own->SetActive(true);
  if (auto* item = own->GetComponent<UIRankingItem>()) item->Init(user, isOnline, true);
}

void UIRankingManager::InitOnline(const std::vector<FacebookUser>& list) {
  Fill(list, true);
}

void UIRankingManager::InitSurvival(const std::vector<FacebookUser>& list) {
  Fill(list, false);
}

void UIRankingManager::Fill(const std::vector<FacebookUser>& list, bool isOnline) {
  eng::GameObject* container = (isOnline ? contentOnline_ : contentSurvival_).get();
  auto& rows = isOnline ? rowsOnline_ : rowsSurvival_;
  for (const FacebookUser& user : list) {
    eng::GameObject* row = eng::ObjectTemplate::Instantiate(kItemPrefab, container);
    auto* item = row->GetComponent<UIRankingItem>();
    if (!item) item = row->AddComponent<UIRankingItem>();
    item->Init(user, isOnline, false);
    rows.push_back(item);
  }
  // This redraws the tab in view; rows filled for the other tab are arranged when that tab is
  // chosen.
  ShowPage();
}

void UIRankingManager::NextPage() {
  size_t count = rowCount(onlineShown());
  // With 50 rows, page_ 6 gives 49 < 50 and moves to 7, while page_ 7 gives 56 and stays. Exactly
  // 14 rows stop at page_ 1.
  if ((page_ + 1) * kRowsPerPage < static_cast<int>(count)) ++page_;
  ShowPage();
}

void UIRankingManager::PreviousPage() {
  page_ = std::max(0, page_ - 1);
  ShowPage();
}

void UIRankingManager::ShowPage() {
  bool online = onlineShown();
  auto& rows = online ? rowsOnline_ : rowsSurvival_;
  // Rounds up: 50 rows give 56 / 7 = 8 pages. An empty list gives 0, raised to 1 so that the clamp
  // has a valid range and the label reads "1 / 1".
  int pages = std::max(1, static_cast<int>((rows.size() + kRowsPerPage - 1) / kRowsPerPage));
  page_ = std::clamp(page_, 0, pages - 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    // On page_ 2, row 15 gets slot 1 and stands at y = -84, while row 13 gets slot -1 and is
    // hidden.
    int slot = static_cast<int>(i) - page_ * kRowsPerPage;
    bool shown = slot >= 0 && slot < kRowsPerPage;
    rows[i]->gameObject().SetActive(shown);
    if (shown) rows[i]->gameObject().transform().SetLocalPosition({0, -kRowHeight * static_cast<float>(slot)});
  }
  // This also shows while a reply is still awaited, since the list is empty until then.
  empty_->SetActive(rows.empty());
  if (pageLabel_) pageLabel_->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pages));
}
