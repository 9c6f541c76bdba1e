/*
 * Checks the survival simulation from both ends: how its command line is parsed, and what a real
 * run prints. The first test goes through recognition and then parsing; the second skips the
 * parser, fills the options by hand and reads the report as text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSetup.h"
#include "survival/SurvivalSim.h"

TEST(SurvivalSim, ReadsItsFlagsAndNamesTheBadOne) {
  struct Case {
    std::vector<std::string> args;
    // Text the error must contain, not the whole message, so the wording around the flag name is
    // free to change.
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {{"--mode", "survival", "--p1", "9", "--runs", "4", "--seed", "3"}, nullptr},
      {{"--mode", "survival", "--p1", "1"}, nullptr},
      {{"--mode", "survival"}, "--p1"},
      {{"--mode", "survival", "--p1", "10"}, "--p1"},
      {{"--mode", "survival", "--p1", "5", "--runs", "0"}, "--runs"},
      {{"--mode", "survival", "--p1", "5", "--runs"}, "--runs needs a value"},
      {{"--mode", "survival", "--p1", "5", "--seed", "-1"}, "--seed"},
      {{"--mode", "survival", "--p1", "5", "--matches", "2"}, "--matches"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(IsSurvivalSim(c.args));
    SurvivalSimParse p = ParseSurvivalSimOptions(c.args);
    if (!c.error) {
      EXPECT_TRUE(p.options) << p.error;
      continue;
    }
    EXPECT_FALSE(p.options);
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
  // Player levels alone do not select this simulation; without the mode flag the arguments are not
  // claimed.
  EXPECT_FALSE(IsSurvivalSim({"--matches", "1", "--p1", "5", "--p2", "5"}));
}

TEST(SurvivalSim, PlaysRunsToTheirEndAndRepeatsWithTheSameSeed) {
  auto play = [] {
    std::ostringstream out;
    SurvivalSimOptions o;
    o.p1Level = 5;
    o.runs = 2;
    o.seed = 3;
    EXPECT_EQ(RunSurvivalSim(o, out, [](eng::Engine& engine) { skirmora::InstallGame(engine, true); }), 0);
    return out.str();
  };
  std::string first = play();
  EXPECT_NE(first.find("\"run\":2"), std::string::npos) << first;
  EXPECT_NE(first.find("\"summary\""), std::string::npos) << first;
  EXPECT_EQ(first.find("\"end\":\"limit\""), std::string::npos) << "every run ends by the fighter going down";
  std::string again = play();
  // Everything but the measured speed repeats.
  auto cut = [](const std::string& s) { return s.substr(0, s.find("\"realTimeFactor\"")); };
  // If the speed field were absent, find would give npos and substr the whole string, so nothing
  // would be left out of the comparison.
  EXPECT_EQ(cut(first), cut(again));
}
