#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace eng {

// The support command `skirmora store ...`; `args` are the words after "store":
//   list                           one line per key: KEY<TAB>TYPE<TAB>VALUE, sorted by key
//   get KEY                        the value alone on a line
//   set KEY int|float|string VALUE sets and saves
//   delete KEY                     deletes and saves
// In list output, backslash, tab, newline and carriage return inside keys and values are written as
// \\ \t \n \r so that every entry stays one line. Returns 0 on success, 1 when the key is missing or
// the store cannot be saved, 2 for bad usage or a bad value.
int RunStoreCommand(const std::vector<std::string>& args, KeyValueStore& store, std::ostream& out, std::ostream& err);

// The same on the store file `file`. list and get only read it: a missing or unreadable store is
// reported and exits 1 with nothing created, moved or repaired. set and delete open it as the game
// does, starting a new store (and moving an unreadable one aside) when needed.
int RunStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& file, std::ostream& out,
                    std::ostream& err);

}  // namespace eng
