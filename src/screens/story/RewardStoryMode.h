#pragma once
#include "screens/story/TypeReward.h"

// A milestone of the story reward track, paid when the stars earned reach target.
struct RewardStoryMode {
  int index = 0;  // coins or gems paid, or the catalogue index of the weapon, character or wing
  TypeReward type = TypeReward::Coin;
  int target = 0;
};
