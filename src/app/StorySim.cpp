/*
 * Plays the story campaign without a window, the computer on both sides, and reports it as JSON
 * lines. ParseStorySimOptions turns the arguments into options; RunStorySim picks the store,
 * starts the game and alternates between the StoryMode scene, where rewards are collected and the
 * next level is chosen, and the GamePlay scene, where PlayMatch runs one match. Progress lives in
 * the Manager singleton and the key-value store, so the campaign counts as finished when the
 * store's end_story reads 1.
 */
#include "app/StorySim.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "duel/match/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "screens/story/UIStoryManager.h"
#include "session/GameParameter.h"
#include "session/Manager.h"

namespace {

// Matches a level is given before the campaign counts as stalled there.
constexpr int kMaxAttempts = 60;
// A round still undecided after three minutes goes to the healthier fighter.
constexpr long long kRoundStepLimit = 9000;
// Steps a scene switch, a match's end panel or a reward may take before the sim gives up on it.
constexpr int kSettleSteps = 50 * 30;

eng::KeyValueStore& Store() {
  return eng::KeyValueStore::Main();
}

// Takes a copy because sorting reorders it. An odd count gives the middle value, an even one the
// mean of the middle two: 1, 2, 4, 7 gives 3. A map with no level played gives 0.
double Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

const char* RewardTypeName(TypeReward t) {
  switch (t) {
    case TypeReward::Coin:
      return "coin";
    case TypeReward::Gem:
      return "gem";
    case TypeReward::Wepon:
      return "weapon";
    case TypeReward::Character:
      return "character";
    case TypeReward::Wing:
      return "wing";
  }
  return "";
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more at the end, so a success on the last frame counts. The default limit is 1500 frames.
template <typename Done>
bool RunUntil(eng::Engine& engine, Done done, int steps = kSettleSteps) {
  for (int i = 0; i < steps && !done(); ++i) engine.FrameHeadless();
  return done();
}

// One best-of-three of the selected level, the computer steering both sides; true when player 1 won.
bool PlayMatch(eng::Engine& engine, int p1Level) {
  Manager* s = Manager::Instance();
  eng::Ref<PlayerDirection> player1;
  long long roundStart = -1, steps = 0;
  bool refused = false;
  while (s->playerBo < 2 && s->enemyBo < 2) {
    // The fighter is looked up each frame until it is found, and its level is set at that moment.
    if (!player1)
      if (eng::GameObject* bout = engine.Find("bout"))
        if ((player1 = bout->GetComponent<PlayerDirection>())) player1->SetLevel(p1Level);
    engine.FrameHeadless();
    ++steps;
    // The computer player never watches the revival video.
    auto* screen = engine.FindObjectOfType<UIGamePlayManager>();
    // The refused flag keeps the button from being pressed again while the same offer is still
    // showing; the next round's start clears it.
    if (screen && screen->revivalShown() && !refused) {
      refused = true;
      screen->ButtonNoThank();
      continue;
    }
    // roundStart is the step at which play began, or -1 outside play, so the time between rounds
    // does not count. Play that begins at step 120 reaches the limit at step 9120.
    if (s->gameState == GameState::Playing && roundStart < 0) {
      roundStart = steps;
      refused = false;
    }
    if (s->gameState != GameState::Playing) roundStart = -1;
    if (roundStart >= 0 && steps - roundStart >= kRoundStepLimit) {
      barre* bar1 = nullptr;
      barre* bar2 = nullptr;
      // The bar with playerOne set lands in bar2 and the other in bar1. Equal Hp passes true
      // below, and so does a missing bar.
      for (barre* b : engine.FindObjectsOfType<barre>()) (b->playerOne ? bar2 : bar1) = b;
      // Cleared before the call, so if play goes on, a full new limit starts instead of this
      // firing again on the next step.
      roundStart = -1;
      s->EndStoryMode(bar1 && bar2 ? bar1->Hp >= bar2->Hp : true);
    }
  }
  return s->playerBo == 2;
}

}  // namespace

bool IsStorySim(const std::vector<std::string>& args) {
  // Comparing i + 1 with the size ends an empty list at once, where size() - 1 would wrap around
  // to a huge number.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--mode" && args[i + 1] == "story") return true;
  return false;
}

StorySimParse ParseStorySimOptions(const std::vector<std::string>& args) {
  StorySimParse result;
  StorySimOptions o;
  bool haveP1 = false;
  // The options are filled in only at the very end, so a failed parse comes back with a message
  // and no options.
  auto fail = [&](std::string message) {
    result.error = "sim --mode story: " + std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--mode" && a != "--p1" && a != "--seed" && a != "--data-dir")
      return fail("unknown option '" + a + "' (takes --p1 LEVEL [--seed S] [--data-dir DIR])");
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // The value is taken as it stands, even if it looks like an option: with --p1 --seed the error
    // says that '--seed' is not a level. When an option is repeated, the last value counts.
    const std::string& v = args[++i];
    if (a == "--mode") {
      if (v != "story") return fail("--mode must be story here, not '" + v + "'");
    } else if (a == "--p1") {
      // from_chars stops at the first character it cannot use, so the end pointer is checked too:
      // 5x parses as 5 but leaves the x over and is refused, while 12 is read whole but is out of
      // range.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.p1Level);
      if (ec != std::errc() || p != v.data() + v.size() || o.p1Level < 1 || o.p1Level > 9)
        return fail("--p1 needs a computer level from 1 to 9, not '" + v + "'");
      haveP1 = true;
    } else if (a == "--seed") {
      // Parsing into an unsigned type refuses a minus sign, and a number too large for 64 bits
      // reports an error instead of wrapping.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || p != v.data() + v.size() || v.empty())
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
    } else {
      if (v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    }
  }
  if (!haveP1) return fail("needs --p1 LEVEL");
  result.options = o;
  return result;
}

int RunStorySim(const StorySimOptions& options, std::ostream& out) {
  // The store is chosen before the engine and the game are set up, so what they read from it
  // already belongs to this run.
  if (options.dataDir.empty()) {
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
  } else {
    eng::DataFolder::SetRoot(options.dataDir);
    std::string message;
    eng::KeyValueStore::SetMain(eng::KeyValueStore::Open(eng::DataFolder::Root() / "store.db", message));
    if (!message.empty()) eng::Log::Warn("{}", message);
  }
  eng::Engine engine({.seed = options.seed, .headless = true});
  skirmora::InstallGame(engine, true);
  SetComputerPlayer1(true);
  Manager* s = Manager::Instance();
  if (Manager::database) Manager::database->isFirstTut = true;  // the tutorial counts as played

  std::vector<std::vector<int>> attemptsByMap(s->setting.totalWorldMapStory);
  std::vector<int> paidCount;
  int matches = 0, wins = 0;
  int stalledAt = -1;
  // A data folder whose campaign is already finished skips this loop and goes on to the summary.
  while (Store().GetInt(GameParameter::end_story, 0) != 1) {
    // The story map pays the rewards the stars reached and selects the frontier level.
    nlohmann::json rewards = nlohmann::json::array();
    UIStoryManager* story = nullptr;
    // Each pass opens the scene afresh and collects the one reward it shows; a negative
    // shownReward means none is left.
    for (;;) {
      engine.LoadScene("StoryMode");
      engine.FrameHeadless();
      story = engine.FindObjectOfType<UIStoryManager>();
      if (!story || story->shownReward() < 0) break;
      int index = story->shownReward();
      const RewardStoryMode& r = story->listDataRewards[index];
      // The number of milestones is known only from the scene, so the counters are sized when the
      // first reward shows.
      if (paidCount.size() < story->listDataRewards.size()) paidCount.resize(story->listDataRewards.size(), 0);
      ++paidCount[index];
      rewards.push_back({{"milestone", index}, {"type", RewardTypeName(r.type)}, {"index", r.index}});
      story->ClosePopupReward();
      // The computer player puts on the wings it has just won, as a player would.
      if (r.type == TypeReward::Wing && Manager::database) Manager::database->idWing1 = r.index + 1;
      RunUntil(engine, [&] { return !story->rewardShown(); });
    }
    if (!story) {
      eng::Log::Error("story sim: the StoryMode scene has no story screen");
      return 1;
    }
    int map = s->dataStory.curWorldMap, level = s->dataStory.curProgress;
    // A frontier outside the story's maps has no level to play and would index past the end of
    // attemptsByMap below.
    if (map < 0 || map >= static_cast<int>(attemptsByMap.size())) break;
    int attempts = 0;
    bool won = false;
    // Level and opponent are copied before play, because the line printed afterwards describes the
    // level just played, while the match may move the story on.
    int aiLevel = GameManager::instance ? GameManager::instance->AiLevel : 0;
    std::string opponent = s->idCurEnemyStory;
    while (!won && attempts < kMaxAttempts) {
      // The first attempt uses the map already open; a retry that finds another scene active has
      // to go back to it first.
      if (engine.activeSceneName() != "StoryMode") {
        engine.LoadScene("StoryMode");
        engine.FrameHeadless();
        story = engine.FindObjectOfType<UIStoryManager>();
      }
      story->ButtonStartStoryMode();
      if (!RunUntil(engine, [&] { return engine.activeSceneName() == "GamePlay"; })) {
        eng::Log::Error("story sim: the match of level {} did not start", map * 10 + level + 1);
        return 1;
      }
      ++attempts;
      ++matches;
      won = PlayMatch(engine, options.p1Level);
      wins += won;
      // The end panel pays the match's coins.
      auto* screen = engine.FindObjectOfType<UIGamePlayManager>();
      RunUntil(engine, [&] { return screen && screen->endPanelShown(); });
    }
    attemptsByMap[map].push_back(attempts);
    // Levels are numbered ten to a map and both parts start at 0, so map 2, level 4 is printed as
    // level 25.
    nlohmann::json line{{"level", map * 10 + level + 1},
                        {"map", map},
                        {"opponent", opponent},
                        {"aiLevel", aiLevel},
                        {"matches", attempts},
                        {"won", won},
                        {"stars", s->StoryStars(map, level)},
                        {"rewards", rewards}};
    out << line.dump() << "\n" << std::flush;
    // After 60 lost matches the campaign stops, but the summary still follows and the exit code is
    // still 0; stalledAtLevel and finished tell the outcome.
    if (!won) {
      stalledAt = map * 10 + level + 1;
      break;
    }
  }
  // The rewards reached by the last stars are paid on the map's next opening.
  nlohmann::json lastRewards = nlohmann::json::array();
  // Runs after a stall too. Unlike the loop above, it keeps only the milestone numbers and does
  // not put on a wing it wins.
  for (;;) {
    engine.LoadScene("StoryMode");
    engine.FrameHeadless();
    auto* story = engine.FindObjectOfType<UIStoryManager>();
    if (!story || story->shownReward() < 0) break;
    int index = story->shownReward();
    if (paidCount.size() < story->listDataRewards.size()) paidCount.resize(story->listDataRewards.size(), 0);
    ++paidCount[index];
    lastRewards.push_back(index);
    story->ClosePopupReward();
    RunUntil(engine, [&] { return !story->rewardShown(); });
  }
  nlohmann::json medians = nlohmann::json::array();
  for (const auto& a : attemptsByMap) medians.push_back(Median(a));
  // The storyRecord text is parsed first so that it nests as JSON instead of appearing as an
  // escaped string.
  nlohmann::json summary{{"p1Level", options.p1Level},
                         {"seed", options.seed},
                         {"finished", Store().GetInt(GameParameter::end_story, 0) == 1},
                         {"stalledAtLevel", stalledAt},
                         {"matches", matches},
                         {"matchesWon", wins},
                         {"medianMatchesPerLevelByMap", medians},
                         {"rewardsPaidOnEnd", lastRewards},
                         {"timesEachRewardWasPaid", paidCount},
                         {"coins", Manager::database ? Manager::database->Coin() : 0},
                         {"gems", Manager::database ? Manager::database->Gem() : 0},
                         {"storyRecord", nlohmann::json::parse(Store().GetString(GameParameter::data_storymode))}};
  out << nlohmann::json{{"summary", summary}}.dump() << "\n";
  SetComputerPlayer1(false);
  engine.Shutdown();
  return 0;
}
