#pragma once
#include <string>
#include <vector>

#include "online/DataRanking.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng
class UIRankingItem;

// The menu's ranking popup: an online and a survival tab, each requested from the leaderboard once
// per popup, listing up to 50 players a page at a time, with the player's own row below when the
// server knows the player. Binds the menu's ranking button itself.
class UIRankingManager : public eng::Singleton<UIRankingManager> {
 public:
  static constexpr const char* kItemPrefab = "ui/RankingItem.json";
  static constexpr int kRowsPerPage = 7;

  int countUserDisplay = 50;
  bool isOnlineInit = false, isSurvivalInit = false;

  void Open();
  void Close();
  void ButtonOnlineTab();
  void ButtonSurvivalTab();
  void InitOnline(const std::vector<FacebookUser>& list);
  void InitSurvival(const std::vector<FacebookUser>& list);
  void NextPage();
  void PreviousPage();
  // The reply's own row, shown on a tab when its name is not empty.
  void ShowUser(const FacebookUser& user, bool isOnline);

  bool onlineShown() const;
  size_t rowCount(bool isOnline) const { return (isOnline ? rowsOnline_ : rowsSurvival_).size(); }

  void OnCreated() override;

 private:
  void Fill(const std::vector<FacebookUser>& list, bool isOnline);
  void ShowPage();
  void Completed(const DataRanking& ranking, bool isOnline);

  eng::Ref<eng::GameObject> popup_, content_, panelGlobal_, panelSurvival_, tabOnlineActive_, tabSurvivalActive_;
  eng::Ref<eng::GameObject> contentOnline_, contentSurvival_, userOnline_, userSurvival_, empty_;
  eng::Ref<eng::Label> pageLabel_;
  std::vector<eng::Ref<UIRankingItem>> rowsOnline_, rowsSurvival_;
  int page_ = 0;
  bool closing_ = false;
};
