/*
 * Checks where the game looks for its content folder, given the path of the executable and the
 * value of an environment variable. Each test builds a small install tree under the temporary
 * directory and asks for a search from its bin folder. The order is beside the executable, then
 * the install prefix, then the environment, and a folder counts only if it holds the game's files.
 * The executable itself is never created, as only its path is used.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Content.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/skirmora and whichever content folders a case asks for.
class ContentSearchTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folders.
  void SetUp() override {
    prefix = fs::temp_directory_path() / ("content-search-" + std::to_string(::getpid()));
    fs::create_directories(prefix / "bin");
  }
  void TearDown() override { fs::remove_all(prefix); }
  // settings.json is what makes a folder count as content here; a bare directory does not.
  void MakeContent(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << "{}";
  }
  fs::path prefix;
};

TEST_F(ContentSearchTest, TakesTheFirstPlaceThatHasContent) {
  struct Case {
    const char* name;
    bool beside, installed, environment;
    const char* how;
  };
  const Case cases[] = {
      {"all three", true, true, true, "beside the executable"},
      {"installed and environment", false, true, true, "under the install prefix"},
      {"environment only", false, false, true, "SKIRMORA_CONTENT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one prefix, so whatever the last one made must go first, or its folder would
    // win the search.
    fs::remove_all(prefix / "bin" / "content");
    fs::remove_all(prefix / "share");
    fs::remove_all(prefix / "elsewhere");
    if (c.beside) MakeContent(prefix / "bin" / "content");
    if (c.installed) MakeContent(prefix / "share" / "skirmora");
    if (c.environment) MakeContent(prefix / "elsewhere");
    std::string environment = (prefix / "elsewhere").string();
    ContentSearch search = Content::SearchFrom(prefix / "bin" / "skirmora", environment.c_str());
    EXPECT_EQ(search.how, c.how);
    EXPECT_TRUE(fs::exists(search.root / "settings.json")) << search.root;
  }
}

TEST_F(ContentSearchTest, NamesEveryPlaceTriedWhenThereIsNone) {
  // A folder named content without the game's files in it is not the content.
  fs::create_directories(prefix / "bin" / "content");
  // A null pointer stands for an unset variable, which the message reports as "not set".
  ContentSearch search = Content::SearchFrom(prefix / "bin" / "skirmora", nullptr);
  EXPECT_TRUE(search.root.empty());
  EXPECT_EQ(search.Missing(), "not found; looked in " + (prefix / "bin" / "content").string() +
                                  " (beside the executable), " + (prefix / "share" / "skirmora").string() +
                                  " (under the install prefix), SKIRMORA_CONTENT (not set)");

  std::string missing = (prefix / "nowhere").string();
  // A variable that is set but leads nowhere is still listed, by its path, as the third place
  // tried.
  search = Content::SearchFrom(prefix / "bin" / "skirmora", missing.c_str());
  ASSERT_EQ(search.tried.size(), 3u);
  EXPECT_EQ(search.tried[2], missing + " (SKIRMORA_CONTENT)");
}

}  // namespace
}  // namespace eng
