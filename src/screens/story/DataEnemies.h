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
  float toughness = 1;  // how much less damage this map's opponents take, before the stars' share
};
