#pragma once
#include <string>

#include "session/CharacterDB.h"

// One stored entry of the characters map (maps are not written as such).
struct DictionaryCustom {
  std::string key;
  CharacterDB value;
};
