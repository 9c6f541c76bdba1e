#pragma once
#include "online/FacebookUser.h"
#include "platform/core/Component.h"

// One row of a ranking list: avatar, name, flag, favourite character and weapon, the tab's two
// numbers, and a medal for ranks 1 to 3 or the rank's number.
class UIRankingItem : public eng::Component {
 public:
  FacebookUser data;

  // isUser: the player's own row, whose rank is positionOnline or positionSurvival.
  void Init(const FacebookUser& user, bool isOnline, bool isUser = true);
};
