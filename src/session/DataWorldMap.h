#pragma once
#include <vector>

// Stars (0 to 3) earned on each level of one story world map.
struct DataWorldMap {
  std::vector<int> level;
};
