/*
 * Searches the entries linearly by key, not by the id inside the value. Set may append and move
 * the entries, which invalidates pointers from Find.
 */
#include "session/CharacterMap.h"

CharacterDB* CharacterMap::Find(std::string_view id) {
  for (auto& e : *entries_)
    if (e.key == id) return &e.value;
  return nullptr;
}

const CharacterDB* CharacterMap::Find(std::string_view id) const {
  for (const auto& e : *entries_)
    if (e.key == id) return &e.value;
  return nullptr;
}

void CharacterMap::Set(const std::string& id, const CharacterDB& value) {
  if (CharacterDB* existing = Find(id))
    *existing = value;
  else
    entries_->push_back({id, value});
}
