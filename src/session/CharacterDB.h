#pragma once
#include <string>

// Unlock entry of one character, weapon, wing or pet. Only characters carry an id; the others are
// identified by their position in their list.
struct CharacterDB {
  std::string id;
  int countVideo = 0;
  bool isUnlock = false;
};
