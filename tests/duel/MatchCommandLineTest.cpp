/*
 * Checks the command-line options for playing and simulating matches, and then what those options
 * bring about. The parsers give either options or an error text, so the tests look at the options
 * before reading a value or a message. StartMatch is followed into the running scene to see that
 * mode, map, weapons and character arrive there. RunSim plays computer against computer and writes
 * JSON lines to a stream, which the tests read back and compare.
 */
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "duel/match/DuelCommandLine.h"
#include "duel/match/weaponChoose.h"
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
  // Flags the match parser does not know come back in their order and with their values, so --seed
  // keeps its 3 for whoever reads the rest.
  EXPECT_EQ(p.rest, (Args{"--headless", "--seed", "3"}));
  // The word random is turned into map number 21.
  EXPECT_EQ(ParseMatchOptions({"--mode", "quickplay", "--map", "random"}).options->map, 21);
}

TEST(MatchCommandLine, BadValuesSayWhatIsWrong) {
  struct Case {
    Args args;
    // A part of the expected error text; the rest of the message may change freely.
    const char* mentions;
  };
  // The rows cover a missing value, a number out of range, trailing letters as in 5x, an empty
  // item as in 1,,2, and a flag standing where a value belongs: --map must not be taken as the
  // character id.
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
  // The seed is the largest 64-bit unsigned number, so reading it through a signed or narrower
  // type would fail here.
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
  // A round robin chooses its own weapon pairs, so --weapons clashes with it, and --field has no
  // meaning without it. A field needs at least two different weapons.
  const Case cases[] = {
      {{"--p1", "1", "--p2", "1"}, "needs --matches N --p1 LEVEL --p2 LEVEL"},
      {{"--matches", "0", "--p1", "1", "--p2", "1"}, "--matches needs a whole number"},
      {{"--matches", "2", "--p1", "10", "--p2", "1"}, "--p1 needs a computer level"},
      {{"--matches", "2", "--p1", "1", "--p2", "1", "--seed", "-4"}, "--seed"},
      {{"--matches", "2", "--p1", "1", "--p2", "1", "--fast"}, "unknown option '--fast'"},
      {{"--round-robin", "--weapons", "1,2"}, "leave out --weapons"},
      {{"--round-robin", "--p1", "7"}, "both --p1 and --p2"},
      {{"--round-robin", "--field", "1"}, "at least two"},
      {{"--round-robin", "--field", "1,1"}, "twice"},
      {{"--round-robin", "--field", "1,x"}, "--field needs weapon numbers"},
      {{"--matches", "2", "--p1", "1", "--p2", "1", "--field", "1,2"}, "goes with --round-robin"},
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
  // The round is not looked at until these frames have run, which gives the scene switch time to
  // finish.
  engine.RunFrames(40);
  ASSERT_EQ(engine.activeSceneName(), "GamePlay");
  EXPECT_EQ(manager->gameMode, GameMode::TwoPlayer);
  EXPECT_FALSE(gm->OnePlayer);
  EXPECT_EQ(engine.FindObjectOfType<GameBegin>()->mapPlayed, 7);
  EXPECT_EQ(manager->idTempCharacter, "char_naruto");
  EXPECT_TRUE(manager->isTryCharacer && manager->isTryCharacer1) << "a trial: the saved record stays as it was";
  // The chosen character lives in the session's temporary id only; the saved one must not take it
  // over.
  EXPECT_NE(Manager::database->idCharacter, "char_naruto");
  EXPECT_EQ(weaponChoose::Instance()->equippedNumber1, 14);
  EXPECT_EQ(weaponChoose::Instance()->equippedNumber2, 1);
}

// Quick play draws the computer's weapon itself, so a chosen one must survive that draw in every
// round; a choice that cannot be played gives way alone.
TEST_F(MatchScene, StartMatchHoldsBothChosenWeaponsInQuickPlay) {
  // Finds the first weapon without behaviour. It stays 0 when all of them have one, and then just
  // the fully playable case runs.
  int unbuilt = 0;
  for (int n = 1; n <= WeaponCatalogue::kWeaponCount && !unbuilt; ++n)
    if (!WeaponCatalogue::Main().HasBehaviour(n)) unbuilt = n;
  struct Case {
    int weaponB, weaponR;
    bool randomB, randomR;
  };
  std::vector<Case> cases = {{14, 2, false, false}};
  // The flags tell which side may get a substitute. With 14 and an unbuilt weapon, player 1 must
  // still hold 14 while player 2 may hold anything that has behaviour.
  if (unbuilt) cases.insert(cases.end(), {{14, unbuilt, false, true}, {unbuilt, 2, true, false}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weaponB) + "," + std::to_string(c.weaponR));
    MatchOptions o;
    o.weaponB = c.weaponB;
    o.weaponR = c.weaponR;
    StartMatch(o);
    engine.RunFrames(40);
    // The second pass looks at the loadout after a round has been finished, where a fresh draw
    // could replace the chosen weapon.
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(engine.activeSceneName(), "GamePlay");
      weaponChoose* loadout = weaponChoose::Instance();
      const WeaponCatalogue& catalogue = WeaponCatalogue::Main();
      if (c.randomB)
        EXPECT_TRUE(catalogue.HasBehaviour(loadout->equippedNumber1));
      else
        EXPECT_EQ(loadout->equippedNumber1, c.weaponB);
      if (c.randomR)
        EXPECT_TRUE(catalogue.HasBehaviour(loadout->equippedNumber2));
      else
        EXPECT_EQ(loadout->equippedNumber2, c.weaponR) << "round " << round;
      StartPlay(engine.FindObjectOfType<GameBegin>());
      // Ends the round by hand; the 2.2 s that follow let the next one load before the loop checks
      // the scene again.
      manager->EndStoryMode(true);
      engine.RunSeconds(2.2);
    }
    // Clears the trial flag so that it is not still set when the next case starts its match.
    manager->isTryWeapon = false;
  }
}

}  // namespace

namespace {

// Runs two matches of level 9 against level 3 and gives back each output line parsed. A line that
// is not JSON makes the parser throw, which fails the calling test.
std::vector<nlohmann::json> Sim(uint64_t seed) {
  SimOptions o;
  o.matches = 2;
  o.p1Level = 9;
  o.p2Level = 3;
  o.map = 22;
  o.seed = seed;
  std::stringstream out;
  // EXPECT is used because ASSERT returns without a value, which a function with a result does not
  // allow.
  EXPECT_EQ(RunSim(o, out, [](eng::Engine& e) { skirmora::InstallGame(e, true); }), 0);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Computer against computer: one JSON line per match, then the summary; the same seed replays.
TEST(MatchSim, PlaysWholeMatchesAndRepeatsWithTheSameSeed) {
  std::vector<nlohmann::json> first = Sim(5);
  // Two match lines and one summary line.
  ASSERT_EQ(first.size(), 3u);
  for (int m = 0; m < 2; ++m) {
    const nlohmann::json& match = first[m];
    int p1 = 0, p2 = 0;
    for (const auto& r : match["rounds"]) {
      (r["winner"] == "p1" ? p1 : p2) += 1;
      EXPECT_TRUE(r["cause"] == "health" || r["cause"] == "fall" || r["cause"] == "timeout") << r;
      EXPECT_GT(r["steps"].get<int>(), 0);
    }
    // A match goes to the first side with two round wins, so the higher count is exactly 2, as in
    // 2-0 or 2-1.
    EXPECT_EQ(std::max(p1, p2), 2) << match;
    EXPECT_EQ(match["winner"], p1 == 2 ? "p1" : "p2");
  }
  const nlohmann::json& summary = first[2]["summary"];
  EXPECT_EQ(summary["matches"], 2);
  EXPECT_GT(summary["physicsStepsPerSecond"].get<double>(), 0);
  std::vector<nlohmann::json> again = Sim(5);
  ASSERT_EQ(again.size(), 3u);
  // Only the match lines are compared: the summary carries a measured speed, which differs from
  // run to run.
  EXPECT_EQ(again[0], first[0]);
  EXPECT_EQ(again[1], first[1]);
}

// Each round's line says what both sides held and did; chosen weapons hold on both sides.
TEST(MatchSim, RoundsHoldTheGivenWeaponsAndReportWhatEachSideDid) {
  SimOptions o;
  o.matches = 2;
  o.weaponB = 2;
  o.weaponR = 14;
  o.map = 0;
  std::stringstream out;
  ASSERT_EQ(RunSim(o, out, [](eng::Engine& e) { skirmora::InstallGame(e, true); }), 0);
  int rounds = 0;
  for (std::string line; std::getline(out, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    // The summary line has no rounds and is passed over.
    if (!j.contains("rounds")) continue;
    for (const auto& r : j["rounds"]) {
      ++rounds;
      EXPECT_EQ(r["p1"]["weapon"], 2) << r;
      EXPECT_EQ(r["p2"]["weapon"], 14) << r;
      for (const char* side : {"p1", "p2"})
        for (const char* key : {"powerMoves", "hits", "damage"}) EXPECT_GE(r[side][key].get<double>(), 0) << r;
      if (r["cause"] == "health") {
        // The loser went from full health to none: the winner dealt at least that.
        const auto& winner = r[r["winner"].get<std::string>()];
        // Full health is 1; the limit of 0.99 leaves a little room for rounding.
        EXPECT_GE(winner["damage"].get<double>(), 0.99) << r;
        EXPECT_GT(winner["hits"].get<int>(), 0) << r;
      }
      EXPECT_GE(r["closest"].get<double>(), 0);
    }
  }
  // Two matches of at least two rounds each make four. This also catches output without rounds,
  // where the loop would check nothing.
  EXPECT_GE(rounds, 4);
}

// Every playable weapon against every other, both ways: a matrix with an empty diagonal whose
// mirrored cells add up to one, and the same as a table.
TEST(MatchSim, RoundRobinPrintsTheWinRateMatrix) {
  // A field of three keeps it short; the whole field is the same loop over more weapons.
  SimParse parsed =
      ParseSimOptions({"--round-robin", "--matches", "1", "--map", "38", "--field", "1,2,14", "--seed", "2"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  std::stringstream out;
  ASSERT_EQ(RunSim(*parsed.options, out, [](eng::Engine& e) { skirmora::InstallGame(e, true); }), 0);
  std::string first;
  std::getline(out, first);
  // The first line holds the whole report as JSON; what is left in the stream is the table, read
  // further down.
  nlohmann::json report = nlohmann::json::parse(first)["roundRobin"];
  const auto& weapons = report["weapons"];
  const auto& matrix = report["winRate"];
  int playable = 3;
  ASSERT_EQ(weapons.size(), static_cast<size_t>(playable));
  ASSERT_EQ(matrix.size(), weapons.size());
  for (size_t a = 0; a < matrix.size(); ++a) {
    // A weapon does not meet itself, so its own cell is null and not a rate.
    EXPECT_TRUE(matrix[a][a].is_null());
    // Starting at a + 1 visits each pair once. If one weapon wins 0.75 of the rounds, the mirrored
    // cell must hold 0.25.
    for (size_t b = a + 1; b < matrix.size(); ++b)
      EXPECT_NEAR(matrix[a][b].get<double>() + matrix[b][a].get<double>(), 1, 1e-9) << a << " " << b;
    // Each weapon meets 2 others, on both sides, for one match of at least 2 rounds: 2 * 2 * 2 = 8
    // rounds.
    EXPECT_GE(weapons[a]["rounds"].get<int>(), 2 * (playable - 1) * 2);
  }
  std::string rest((std::istreambuf_iterator<char>(out)), {});
  EXPECT_NE(rest.find("field"), std::string::npos) << rest;
  for (const auto& w : weapons) EXPECT_NE(rest.find(w["name"].get<std::string>()), std::string::npos) << rest;
}

TEST(MatchSim, RefusesAWeaponThatCannotBePlayed) {
  SimOptions o;
  o.weaponB = 3;
  if (WeaponCatalogue::Main().HasBehaviour(3)) GTEST_SKIP() << "weapon 3 is playable now";
  std::stringstream out;
  // The refusal has its own result, 2, and comes before anything is written to the stream.
  EXPECT_EQ(RunSim(o, out, [](eng::Engine& e) { skirmora::InstallGame(e, true); }), 2);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
