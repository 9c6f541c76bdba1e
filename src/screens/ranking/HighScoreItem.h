#pragma once
#include "online/FacebookUser.h"
#include "platform/core/Component.h"

// One row of the score board: avatar, name, score and flag.
class HighScoreItem : public eng::Component {
 public:
  FacebookUser aUser;

  void Init(const FacebookUser& user);
};
