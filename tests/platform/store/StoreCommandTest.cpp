/*
 * Runs the store command and checks its exit code, its output and its error text. Code 0 means
 * success, 1 a key or store that could not be read, and 2 a malformed command. The first test
 * passes an already open store, the second a file path, where opening the store is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "platform/store/StoreCommand.h"

namespace eng {
namespace {

struct CommandCase {
  std::vector<std::string> args;
  int code;
  std::string out;          // exact
  std::string errContains;  // empty: err must be empty
};

// The rows run in order against one store, so later rows see what earlier ones set.
TEST(StoreCommand, ExitCodesAndOutputs) {
  TempFolder dir;
  const auto file = dir.Path() / "store.db";
  std::string message;
  auto store = KeyValueStore::Open(file, message);
  // Keys are set as volume, coins, name, blank but listed in sorted order. A tab inside a value is
  // listed as a backslash and t, which keeps the columns apart. Setting coins again changes its
  // type as well as its value. The int rows probe both edges: 2147483647 is taken, while
  // 2147483648 and -2147483649 are one step too far.
  const std::vector<CommandCase> cases = {
      {{"list"}, 0, "", ""},
      {{"set", "volume", "float", "0.75"}, 0, "", ""},
      {{"set", "coins", "int", "-120"}, 0, "", ""},
      {{"set", "name", "string", "Stick\tFigure"}, 0, "", ""},
      {{"set", "blank", "string", ""}, 0, "", ""},
      {{"get", "volume"}, 0, "0.75\n", ""},
      {{"get", "coins"}, 0, "-120\n", ""},
      {{"get", "blank"}, 0, "\n", ""},
      {{"list"}, 0, "blank\tstring\t\ncoins\tint\t-120\nname\tstring\tStick\\tFigure\nvolume\tfloat\t0.75\n", ""},
      {{"set", "coins", "string", "many"}, 0, "", ""},
      {{"get", "coins"}, 0, "many\n", ""},
      {{"get", "missing"}, 1, "", "no key 'missing'"},
      {{"delete", "coins"}, 0, "", ""},
      {{"delete", "coins"}, 1, "", "no key 'coins'"},
      {{"get", "coins"}, 1, "", "no key 'coins'"},
      {{"set", "x", "int", "12abc"}, 2, "", "'12abc' is not a whole number"},
      {{"set", "x", "int", ""}, 2, "", "is not a whole number"},
      {{"set", "x", "int", "1.5"}, 2, "", "is not a whole number"},
      {{"set", "x", "int", "2147483648"}, 2, "", "out of the int range"},
      {{"set", "x", "int", "-2147483649"}, 2, "", "out of the int range"},
      {{"set", "x", "int", "2147483647"}, 0, "", ""},
      {{"set", "x", "float", "fast"}, 2, "", "'fast' is not a number"},
      {{"set", "x", "float", "nan"}, 2, "", "is not a number"},
      {{"set", "x", "float", "1e999"}, 2, "", "out of the float range"},
      {{"set", "x", "bool", "1"}, 2, "", "unknown type 'bool'"},
      {{"set", "x", "int"}, 2, "", "set takes KEY, TYPE and VALUE"},
      {{"get"}, 2, "", "get takes one KEY"},
      {{"get", "a", "b"}, 2, "", "get takes one KEY"},
      {{"delete"}, 2, "", "delete takes one KEY"},
      {{"list", "extra"}, 2, "", "list takes no arguments"},
      {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
      {{}, 2, "", "usage: store list"},
  };
  for (const CommandCase& c : cases) {
    std::string joined;
    // Brackets keep an empty argument visible in a failure: the row with no digits reads
    // [set][x][int][].
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    std::ostringstream out, err;
    EXPECT_EQ(RunStoreCommand(c.args, *store, out, err), c.code);
    EXPECT_EQ(out.str(), c.out);
    // Searching for an empty string always succeeds, so rows that expect no error need this exact
    // comparison.
    if (c.errContains.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_NE(err.str().find(c.errContains), std::string::npos) << err.str();
    }
  }

  // set and delete saved without an explicit Save.
  store.reset();
  // The first store is closed before this, so the values below must come from the file. 0.75 has
  // an exact float form, so plain equality is enough.
  store = KeyValueStore::Open(file, message);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
  EXPECT_EQ(store->GetString("name"), "Stick\tFigure");
  EXPECT_FALSE(store->HasKey("coins"));
  // Later rows tried to set x as a float and a bool and were refused, so this also shows that a
  // refused set keeps the old value.
  EXPECT_EQ(store->GetInt("x"), 2147483647);
}

// list and get only read: a missing folder or an unreadable store is reported, exits 1 and is left
// exactly as it was; set repairs, as the game does.
TEST(StoreCommand, InspectionNeverCreatesMovesOrRepairs) {
  TempFolder dir;
  const auto missing = dir.Path() / "none" / "store.db";
  for (std::vector<std::string> args : {std::vector<std::string>{"list"}, {"get", "k"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunStoreCommand(args, missing, out, err), 1);
    EXPECT_NE(err.str().find("no saved data"), std::string::npos) << err.str();
  }
  EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

  // 4096 letters are no valid store. The inner block closes the stream, so the bytes are on disk
  // before the command reads them.
  const auto file = dir.Path() / "store.db";
  { std::ofstream(file) << std::string(4096, 'x'); }
  std::ostringstream out, err;
  EXPECT_EQ(RunStoreCommand({"list"}, file, out, err), 1);
  EXPECT_NE(err.str().find("could not be read"), std::string::npos) << err.str();
  // A backup or a fresh store made by list would appear here as another name.
  EXPECT_EQ(TempFolder::Names(dir.Path()), std::vector<std::string>{"store.db"});

  EXPECT_EQ(RunStoreCommand({"set", "k", "int", "-5"}, file, out, err), 0);
  EXPECT_EQ(TempFolder::Names(dir.Path()).size(), 2u);  // moved aside, and a new store
  // A separate stream, because out is shared by the earlier calls and this check wants the output
  // of get alone.
  std::ostringstream value;
  EXPECT_EQ(RunStoreCommand({"get", "k"}, file, value, err), 0);
  EXPECT_EQ(value.str(), "-5\n");
}

}  // namespace
}  // namespace eng
