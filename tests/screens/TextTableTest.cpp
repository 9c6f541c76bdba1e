/*
 * Checks how a key and a language become the text a player reads. The fixture's cases write small
 * XML tables into a temporary content root, load them through the table class and look keys up.
 * The later cases call the parsing, placeholder and language-code helpers directly, with no files.
 * The last one compares the shipped Chinese and base tables key by key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/StringResourceManager.h"

namespace {

// A content folder of its own with the tables a case needs.
class TextTables : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test runs in parallel apart, and the first remove_all
  // clears what an interrupted run may have left under the same id.
  void SetUp() override {
    saved = eng::Content::Root();
    root = std::filesystem::temp_directory_path() / ("skirmora-texts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Strings");
    eng::Content::SetRoot(root);
  }
  void TearDown() override {
    // The old root comes back before the folder is deleted, so the global root does not name a
    // missing folder.
    eng::Content::SetRoot(saved);
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& name, const std::string& body) {
    std::ofstream(root / "Strings" / name) << "<?xml version=\"1.0\"?>\n<resources>\n" << body << "</resources>\n";
  }
  std::filesystem::path saved, root;
};

TEST_F(TextTables, LanguageOverBaseThenKeyInBrackets) {
  Write("strings.xml", "<string name=\"title\">Title</string>\n<string name=\"only_base\">Base</string>\n");
  Write("strings-zh.xml", "<string name=\"title\">标题</string>\n");
  Write("composites.xml", "<string name=\"both\">{{title}} / {{only_base}} / {{absent}}</string>\n");
  StringResourceManager table;
  ASSERT_TRUE(table.LoadStrings(""));
  ASSERT_TRUE(table.LoadStrings("zh-rTW")) << "a region falls back to its language's table";
  EXPECT_EQ(table.GetString("title"), "标题");
  EXPECT_EQ(table.GetString("only_base"), "Base");
  EXPECT_EQ(table.GetString("missing"), "[missing]");
  EXPECT_EQ(table.GetString("both"), "标题 / Base / [absent]");
  EXPECT_FALSE(table.LoadStrings("fr"));
  // The list holds the code of the table that was found, "zh", not the "zh-rTW" that was asked
  // for, and the failed "fr" adds nothing.
  EXPECT_EQ(table.GetProvidedIsoCodes(), (std::vector<std::string>{"", "zh"}));
}

TEST_F(TextTables, DamagedTableNamesFileAndLine) {
  // The second string is never closed, so the closing resources tag that Write appends does not
  // match the open element.
  Write("strings.xml", "<string name=\"a\">A</string>\n<string name=\"b\">B\n");
  StringResourceManager table;
  try {
    table.LoadStrings("");
    FAIL() << "a damaged table must stop start-up";
  } catch (const eng::ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("Strings/strings.xml"), std::string::npos) << what;
    EXPECT_NE(what.find("line "), std::string::npos) << what;
  }
  std::filesystem::remove(root / "Strings" / "strings.xml");
  EXPECT_THROW(ResourceManager::LoadLanguage("en"), eng::ContentError) << "no base table";
}

TEST(TextLookup, PlaceholdersEscapesAndArguments) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* shown;
  };
  // Placeholders count from one and braces from zero: "%2$s and %1$d" becomes "{1} and {0}", which
  // a and b fill as "b and a". With no arguments, "{19}" is left standing.
  const Case cases[] = {
      {"%2$s and %1$d", {"a", "b"}, "b and a"},
      {"%20$s!", {}, "{19}!"},
      {"%21$s and 100%", {"x"}, "%21$s and 100%"},  // outside 1..20, and a lone percent sign, stay
      {"{0} {0} {3}", {"x"}, "x x {3}"},            // a brace naming no argument stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringResourceManager::Format(StringResourceManager::ConvertPlaceholders(c.text), c.args), c.shown)
        << c.text;
  std::string error;
  auto entries = StringResourceManager::ParseTable("<r><s name=\"k\">one\\ntwo\\t\\u00e9\\\"q\\\"</s></r>", error);
  ASSERT_TRUE(entries) << error;
  EXPECT_EQ((*entries)[0].second, "one\ntwo\t\xC3\xA9\"q\"");
  EXPECT_FALSE(StringResourceManager::ParseTable("<r><s name=\"k\">\\u12</s></r>", error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  EXPECT_FALSE(StringResourceManager::ParseTable("<r><s>no name</s></r>", error));
}

TEST(TextLookup, LanguageCodes) {
  EXPECT_EQ(StringResourceManager::GetISOCodeFromLanguage("Chinese (traditional)"), "zh-rTW");
  EXPECT_EQ(StringResourceManager::GetISOCodeFromLanguage("Hebrew"), "iw");
  EXPECT_EQ(StringResourceManager::GetISOCodeFromLanguage("Klingon"), "en");
  ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
  // The territory picks the Chinese table, TW or CN, and the plain C locale, which names no
  // language, ends in English.
  EXPECT_EQ(StringResourceManager::GetISOCodeFromSystemLanguage(), "zh-rTW");
  ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(StringResourceManager::GetISOCodeFromSystemLanguage(), "zh");
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(StringResourceManager::GetISOCodeFromSystemLanguage(), "en");
  ::unsetenv("LC_ALL");
}

// Every key of the Chinese table is a key of the base table, so no screen shows a stray text.
TEST(TextLookup, ShippedTablesAgree) {
  StringResourceManager base, zh;
  ASSERT_TRUE(base.LoadStrings("", false));
  ASSERT_TRUE(zh.LoadStrings("zh", false));
  for (const std::string& key : zh.GetStringKeys()) EXPECT_TRUE(base.ContainsString(key)) << key;
  // The loop shows that no Chinese key is missing from the base. With equal counts, no base key
  // lacks a translation either.
  EXPECT_EQ(zh.GetStringKeys().size(), base.GetStringKeys().size());
}

}  // namespace
