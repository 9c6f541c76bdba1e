#include <gtest/gtest.h>
#include <sqlite3.h>

#include "FormFields.h"
#include "ServerFixture.h"

TEST(CountryTable, LongestRangeWinsForBothAddressFamilies) {
  std::string error;
  auto table = srv::CountryTable::Parse(
      "# comment\n10.0.0.0/8 FR\n10.1.0.0/16 DE  # nearer\n2001:db8::/32 JP\n::1 US\n0.0.0.0/0 BR\n", error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->Lookup("10.2.3.4"), "FR");
  EXPECT_EQ(table->Lookup("10.1.3.4"), "DE");
  EXPECT_EQ(table->Lookup("::ffff:10.1.3.4"), "DE");
  EXPECT_EQ(table->Lookup("2001:db8:1::5"), "JP");
  EXPECT_EQ(table->Lookup("::1"), "US");
  EXPECT_EQ(table->Lookup("192.168.0.1"), "BR");
  EXPECT_EQ(table->Lookup("2002::1"), "");
  EXPECT_EQ(table->Lookup("not an address"), "");
}

TEST(CountryTable, NamesTheBadLine) {
  for (const char* text : {"10.0.0.0/8\n", "10.0.0.0/33 FR\n", "10.0.0/8 FR\n", "10.0.0.0/8 fr\n", "::/8 FR x\n"}) {
    std::string error;
    EXPECT_FALSE(srv::CountryTable::Parse(std::string("1.2.3.4 VN\n") + text, error)) << text;
    EXPECT_TRUE(error.starts_with("line 2: ")) << error;
  }
}

TEST(SqliteStore, RefusesADatabaseFromANewerServerWithoutTouchingIt) {
  TempFolder folder;
  auto file = folder.path() / "leaderboard.db";
  { srv::SqliteStore store(file); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string bump = "PRAGMA user_version = " + std::to_string(srv::SqliteStore::SchemaVersion() + 1);
  sqlite3_exec(db, bump.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  try {
    srv::SqliteStore store(file);
    FAIL() << "opened a newer database";
  } catch (const srv::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer than this server"), std::string::npos) << e.what();
  }
}

TEST(SqliteStore, OwnPositionsFollowRaisedCounters) {
  srv::SqliteStore store(":memory:");
  for (int i = 0; i < 6; ++i) store.PostOnline({"p" + std::to_string(i), "", "", 10, i, 0});
  auto positionOf = [&](const std::string& id) { return store.GetRanking(1, id).user->positionOnline; };
  EXPECT_EQ(positionOf("p0"), 6);
  EXPECT_EQ(positionOf("p5"), 1);
  store.PostOnline({"p0", "", "", 20, 5, 0});  // ties with p5
  EXPECT_EQ(positionOf("p0"), 1);
  EXPECT_EQ(positionOf("p4"), 3);
  store.PostOnline({"p0", "", "", 30, 9, 0});
  EXPECT_EQ(positionOf("p5"), 2);
  EXPECT_FALSE(store.GetRanking(1, "nobody").user);
}
