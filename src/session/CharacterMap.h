#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "session/DictionaryCustom.h"

// The player's characters by id, in the order they were added (the catalogue order): a view over the
// record's stored entries, so a change made through either is seen by both. Looking up an id that is
// not there gives null rather than inventing an entry, so a bad id never changes the record.
class CharacterMap {
 public:
  explicit CharacterMap(std::vector<DictionaryCustom>& entries) : entries_(&entries) {}
  // Bound to its record's entries for life: assigning a record copies the entries, and its map stays
  // bound to them.
  CharacterMap(const CharacterMap&) = delete;
  CharacterMap& operator=(const CharacterMap&) { return *this; }

  CharacterDB* Find(std::string_view id);
  const CharacterDB* Find(std::string_view id) const;
  bool Contains(std::string_view id) const { return Find(id) != nullptr; }
  // A second entry for an id already present replaces its value and keeps its position.
  void Set(const std::string& id, const CharacterDB& value);
  size_t size() const { return entries_->size(); }

  auto begin() { return entries_->begin(); }
  auto end() { return entries_->end(); }
  auto begin() const { return entries_->cbegin(); }
  auto end() const { return entries_->cend(); }

 private:
  std::vector<DictionaryCustom>* entries_;
};
