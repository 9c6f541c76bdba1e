#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "duel/DuelCommandLine.h"
#include "weapons/WeaponCatalogue.h"

namespace {

using Args = std::vector<std::string>;

TEST(MatchCommandLine, ParsesAMatchAndLeavesTheAppsFlags) {
  MatchParse p = ParseMatchOptions({"--headless", "--mode", "twoplayer", "--ai-level", "9", "--map", "5", "--weapons",
                                    "1,14", "--character", "char_goku", "--seed", "3"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->mode, GameMode::TwoPlayer);
  EXPECT_EQ(p.options->aiLevel, 9);
  EXPECT_EQ(p.options->map, 5);
  EXPECT_EQ(p.options->weaponB, 1);
  EXPECT_EQ(p.options->weaponR, 14);
  EXPECT_EQ(p.options->character, "char_goku");
  EXPECT_EQ(p.rest, (Args{"--headless", "--seed", "3"}));
  EXPECT_EQ(ParseMatchOptions({"--mode", "quickplay", "--map", "random"}).options->map, 21);
}

TEST(MatchCommandLine, BadValuesSayWhatIsWrong) {
  struct Case {
    Args args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--mode", "survival"}, "--mode needs quickplay or twoplayer"},
      {{"--mode"}, "--mode needs a value"},
      {{"--mode", "quickplay", "--ai-level", "0"}, "--ai-level needs a level from 1 to 9"},
      {{"--mode", "quickplay", "--ai-level", "5x"}, "--ai-level"},
      {{"--mode", "quickplay", "--map", "40"}, "--map needs a map number from 0 to 39"},
      {{"--mode", "quickplay", "--map", "-1"}, "--map"},
      {{"--mode", "quickplay", "--weapons", "1"}, "--weapons needs two weapon numbers"},
      {{"--mode", "quickplay", "--weapons", "1,46"}, "--weapons"},
      {{"--mode", "quickplay", "--weapons", "1,,2"}, "--weapons"},
      {{"--mode", "quickplay", "--character", "--map"}, "--character needs a character id"},
      {{"--map", "3"}, "need --mode"},
  };
  for (const Case& c : cases) {
    MatchParse p = ParseMatchOptions(c.args);
    EXPECT_FALSE(p.options) << c.mentions;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

TEST(MatchCommandLine, SimNeedsItsCountsAndLevels) {
  SimParse ok = ParseSimOptions({"--matches", "4", "--p1", "9", "--p2", "1", "--map", "random", "--weapons", "0,1",
                                 "--seed", "18446744073709551615"});
  ASSERT_TRUE(ok.options) << ok.error;
  EXPECT_EQ(ok.options->matches, 4);
  EXPECT_EQ(ok.options->p1Level, 9);
  EXPECT_EQ(ok.options->p2Level, 1);
  EXPECT_EQ(ok.options->map, 21);
  EXPECT_EQ(ok.options->weaponR, 1);
  EXPECT_EQ(ok.options->seed, 18446744073709551615ull);
  struct Case {
    Args args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--p1", "1", "--p2", "1"}, "needs --matches N --p1 LEVEL --p2 LEVEL"},
      {{"--matches", "0", "--p1", "1", "--p2", "1"}, "--matches needs a whole number"},
      {{"--matches", "2", "--p1", "10", "--p2", "1"}, "--p1 needs a computer level"},
      {{"--matches", "2", "--p1", "1", "--p2", "1", "--seed", "-4"}, "--seed"},
      {{"--matches", "2", "--p1", "1", "--p2", "1", "--fast"}, "unknown option '--fast'"},
  };
  for (const Case& c : cases) {
    SimParse p = ParseSimOptions(c.args);
    EXPECT_FALSE(p.options) << c.mentions;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

TEST_F(MatchScene, StartMatchSwitchesToTheRoundWithTheOptions) {
  MatchOptions o;
  o.mode = GameMode::TwoPlayer;
  o.map = 7;
  o.weaponB = 14;
  o.weaponR = 1;
  o.character = "char_naruto";
  StartMatch(o);
  engine.RunFrames(40);
  ASSERT_EQ(engine.activeSceneName(), "GamePlay");
  EXPECT_EQ(manager->gameMode, GameMode::TwoPlayer);
  EXPECT_FALSE(gm->OnePlayer);
  EXPECT_EQ(engine.FindObjectOfType<GameBegin>()->mapPlayed, 7);
  EXPECT_EQ(manager->idTempCharacter, "char_naruto");
  EXPECT_TRUE(manager->isTryCharacer && manager->isTryCharacer1) << "a trial: the saved record stays as it was";
  EXPECT_NE(Manager::database->idCharacter, "char_naruto");
}

}  // namespace

namespace {

std::vector<nlohmann::json> Sim(uint64_t seed) {
  SimOptions o;
  o.matches = 2;
  o.p1Level = 9;
  o.p2Level = 3;
  o.map = 22;
  o.seed = seed;
  std::stringstream out;
  EXPECT_EQ(RunSim(o, out, [](eng::Engine& e) { skirmora::InstallGame(e, true); }), 0);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Computer against computer: one JSON line per match, then the summary; the same seed replays.
TEST(MatchSim, PlaysWholeMatchesAndRepeatsWithTheSameSeed) {
  std::vector<nlohmann::json> first = Sim(5);
  ASSERT_EQ(first.size(), 3u);
  for (int m = 0; m < 2; ++m) {
    const nlohmann::json& match = first[m];
    int p1 = 0, p2 = 0;
    for (const auto& r : match["rounds"]) {
      (r["winner"] == "p1" ? p1 : p2) += 1;
      EXPECT_TRUE(r["cause"] == "health" || r["cause"] == "fall" || r["cause"] == "timeout") << r;
      EXPECT_GT(r["steps"].get<int>(), 0);
    }
    EXPECT_EQ(std::max(p1, p2), 2) << match;
    EXPECT_EQ(match["winner"], p1 == 2 ? "p1" : "p2");
  }
  const nlohmann::json& summary = first[2]["summary"];
  EXPECT_EQ(summary["matches"], 2);
  EXPECT_GT(summary["physicsStepsPerSecond"].get<double>(), 0);
  std::vector<nlohmann::json> again = Sim(5);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0], first[0]);
  EXPECT_EQ(again[1], first[1]);
}

TEST(MatchSim, RefusesAWeaponThatCannotBePlayed) {
  SimOptions o;
  o.weaponB = 3;
  if (WeaponCatalogue::Main().HasBehaviour(3)) GTEST_SKIP() << "weapon 3 is playable now";
  std::stringstream out;
  EXPECT_EQ(RunSim(o, out, [](eng::Engine& e) { skirmora::InstallGame(e, true); }), 2);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
