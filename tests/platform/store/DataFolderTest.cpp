/*
 * Checks that files are written, read and removed by relative name under one root folder, and that
 * names leading out of it are refused. The root is shared by the whole process, so the fixture
 * points it at a temp folder and puts it back after each test. The last test checks how the
 * default root is chosen from environment variables, which it also restores.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/store/DataFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Points the data folder at a temp folder for one test and restores it afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = DataFolder::Root();
    // The root is a subfolder, so a write to "../x" that got through would land in the temp
    // folder, where the test looks for it.
    DataFolder::SetRoot(dir_.Path() / "data");
  }
  void TearDown() override { DataFolder::SetRoot(previous_); }
  TempFolder dir_;
  fs::path previous_;
};

TEST_F(DataFolderTest, WriteReadExistsRemove) {
  EXPECT_FALSE(DataFolder::Exists("saves/slot1.bin"));
  EXPECT_EQ(DataFolder::ReadBytes("saves/slot1.bin"), std::nullopt);
  ASSERT_TRUE(DataFolder::WriteBytes("saves/slot1.bin", Bytes("first")));
  EXPECT_TRUE(DataFolder::Exists("saves/slot1.bin"));
  EXPECT_EQ(DataFolder::ReadBytes("saves/slot1.bin"), Bytes("first"));
  ASSERT_TRUE(DataFolder::WriteBytes("saves/slot1.bin", Bytes("second, longer")));
  EXPECT_EQ(DataFolder::ReadBytes("saves/slot1.bin"), Bytes("second, longer"));
  ASSERT_TRUE(DataFolder::WriteBytes("empty", {}));
  // An empty file reads as an empty vector, unlike a missing one, which gives nullopt.
  EXPECT_EQ(DataFolder::ReadBytes("empty"), std::vector<uint8_t>{});
  EXPECT_EQ(DataFolder::PathOf("saves/slot1.bin"), dir_.Path() / "data" / "saves" / "slot1.bin");
  EXPECT_TRUE(DataFolder::Remove("saves/slot1.bin"));
  EXPECT_FALSE(DataFolder::Exists("saves/slot1.bin"));
  EXPECT_FALSE(DataFolder::Remove("saves/slot1.bin"));
}

TEST_F(DataFolderTest, AtomicWriteLeavesNoTemporaryFiles) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(DataFolder::WriteBytes("a/b.bin", Bytes(std::string(i * 1000, 'x'))));
  // Exactly one name may remain after five writes, the first of them empty, so a leftover
  // temporary file would fail this.
  EXPECT_EQ(TempFolder::Names(dir_.Path() / "data" / "a"), std::vector<std::string>{"b.bin"});
  EXPECT_EQ(TempFolder::Names(dir_.Path() / "data"), std::vector<std::string>{"a"});
}

TEST_F(DataFolderTest, RefusesNamesOutsideTheFolder) {
  // Parent steps at the start, in the middle and at the end, an absolute path, an empty name, and
  // the same tricks with backslashes.
  const char* refused[] = {"../x", "/etc/passwd", "a/../../x", "a/..", "..", "", "a\\..\\x", "\\x"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DataFolder::PathOf(name), std::nullopt);
    EXPECT_EQ(DataFolder::ReadBytes(name), std::nullopt);
    EXPECT_FALSE(DataFolder::WriteBytes(name, Bytes("x")));
    EXPECT_FALSE(DataFolder::Exists(name));
    EXPECT_FALSE(DataFolder::Remove(name));
  }
  // The explicit length keeps the NUL in the name; a plain literal would end at "a" and be
  // accepted.
  EXPECT_EQ(DataFolder::PathOf(std::string_view("a\0b", 3)), std::nullopt);
  EXPECT_FALSE(fs::exists(dir_.Path() / "x"));
  // Dots inside names are fine.
  EXPECT_TRUE(DataFolder::WriteBytes("a..b/..c", Bytes("ok")));
}

TEST(DataFolder, DefaultRootFollowsXdg) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate the pointers getenv returned. Nullopt
  // records that a variable was unset, so it is unset again at the end instead of being set to
  // empty.
  const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
  const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;

  ::setenv("HOME", "/home/tester", 1);
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/xdg/data/skirmora"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative XDG_DATA_HOME counts as unset, so the folder under HOME is used.
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/tester/.local/share/skirmora"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/tester/.local/share/skirmora"));

  xdg ? ::setenv("XDG_DATA_HOME", xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace eng
