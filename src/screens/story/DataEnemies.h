#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

// One world map of the story: its page, its ten level buttons and the opponent of each level.
struct DataEnemies {
  eng::Ref<eng::GameObject> worldMap;
  std::vector<eng::Ref<eng::GameObject>> listUIEnemies;
  std::vector<std::string> listIDEnemies;
  std::string worldName;  // a text key
  eng::Ref<eng::Label> textWorldName;
  // Per level, how much less damage its opponent takes, before the stars' share: the ramp within a map
  // and from map to map, and what evens out the winged bosses' healing.
  std::vector<float> toughness = std::vector<float>(10, 1.0f);
};
