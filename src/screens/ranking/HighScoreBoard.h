#pragma once
#include <vector>

#include "online/FacebookUser.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// A smaller board of players with a single score, with the social login button for players who
// have not logged in; the button goes once the login completes.
class HighScoreBoard : public eng::Component {
 public:
  static inline eng::Ref<HighScoreBoard> instance;
  static constexpr const char* kItemPrefab = "ui/HighScoreItem.json";
  static constexpr int kMaxRows = 8;  // what the board has room for

  bool isInit = false;

  void Init(const std::vector<FacebookUser>& list);
  void Active(bool isShow);
  void OnFbClick();

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  void RefreshLogin();

  eng::Ref<eng::GameObject> container_, btLogin_, empty_;
  int listener_ = 0;
};
