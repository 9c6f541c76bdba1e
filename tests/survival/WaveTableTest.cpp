/*
 * Pins down the text format of the wave table and how a row is chosen and turned into a spawn
 * count. Rows are parsed from literal strings, and the file name passed along is looked for in the
 * error messages. The first value of a row is the number of levels, the second a strength shared
 * among them.
 */
#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "survival/CustomMap.h"

TEST(WaveTable, ReadsRowsAndSharesStrengthOverLevels) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> rows;  // numberAI, per level
  };
  const Case cases[] = {
      {"1,5", {{1, 5}}},
      {"4,25\n", {{4, 2}}},  // 25 / (1+2+3+4)
      {"3,12\r\n1, 5 \n", {{3, 2}, {1, 5}}},
      {"0,7", {{0, 0}}},  // no levels: nothing spawns
      {"2,2", {{2, 0}}},  // too weak for one of each
  };
  for (const Case& c : cases) {
    auto table = CustomMap::ParseTable(c.text, "waves.txt");
    ASSERT_EQ(table.size(), c.rows.size()) << c.text;
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(table[i].numberAI, c.rows[i].first) << c.text;
      // Integer division by the sum of the levels: 12 over 1+2+3 gives 2, while 2 over 1+2 gives
      // 0.
      EXPECT_EQ(table[i].CountPerLevel(), c.rows[i].second) << c.text;
    }
  }
}

TEST(WaveTable, RoundsPastTheLastRowReuseIt) {
  auto table = CustomMap::ParseTable("1,3\n2,9\n3,12", "waves.txt");
  // Rounds count from 1, so round 3 is the last of the three rows, and 4 or 60 falls back to it.
  EXPECT_EQ(CustomMap::ForRound(table, 1).SumAttackRound, 3);
  EXPECT_EQ(CustomMap::ForRound(table, 3).SumAttackRound, 12);
  EXPECT_EQ(CustomMap::ForRound(table, 4).SumAttackRound, 12);
  EXPECT_EQ(CustomMap::ForRound(table, 60).SumAttackRound, 12);
}

// A blank line between rows is refused although a final newline is accepted; 99999999999 does not
// fit a 32-bit int and counts as malformed too.
TEST(WaveTable, AMalformedRowNamesFileAndLine) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"", "line 1"},          {"1,3\n\n2,4", "line 2"},    {"1,3\n2;4", "line 2"}, {"1,-3", "line 1"},
      {"-1,3", "line 1"},      {"1,3,4", "line 1"},         {"a,b", "line 1"},      {"1.5,3", "line 1"},
      {"1,3\n1,\n", "line 2"}, {"1,99999999999", "line 1"}, {"11,100", "line 1"},
  };
  for (const Case& c : cases) {
    try {
      CustomMap::ParseTable(c.text, "survival/waves.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const eng::ContentError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("survival/waves.txt"), std::string::npos) << message;
      EXPECT_NE(message.find(c.line), std::string::npos) << c.text << " -> " << message;
    }
  }
}
