/*
 * Checks what a decided network duel adds to the saved statistics. The tests hand an in-memory
 * store and a number of rounds to NetDuelStatistics::Count, then read the match counter and the
 * record back from that same store.
 */
#include <gtest/gtest.h>

#include "duel/net/NetDuelStatistics.h"
#include "platform/store/KeyValueStore.h"
#include "session/Database.h"
#include "session/GameParameter.h"

namespace {

int RoundCounter(const eng::KeyValueStore& store) {
  std::vector<std::string> problems;
  // A record that does not parse gives -1, which matches none of the expected counts.
  std::optional<Database> d = Database::Parse(store.GetString(GameParameter::paragon), problems);
  return d ? d->countPlayNoAds : -1;
}

TEST(NetDuelStatistics, ADecidedDuelCountsAsOneMatchAndItsRounds) {
  struct Case {
    int before, rounds, after;
  } cases[] = {{0, 2, 4}, {1, 3, 4}, {7, 3, 10}};  // a decided match lifts the round counter to 4 at least
  // From 0, two rounds make 2, which is raised to 4; 1 + 3 = 4 and 7 + 3 = 10 stay as they are.
  for (const Case& c : cases) {
    auto store = eng::KeyValueStore::InMemory();
    Database record;
    record.countPlayNoAds = c.before;
    store->SetString(GameParameter::paragon, record.ToJson());
    store->SetInt(GameParameter::Count_Bo, 5);
    std::string problem;
    EXPECT_TRUE(NetDuelStatistics::Count(*store, c.rounds, problem)) << problem;
    EXPECT_EQ(store->GetInt(GameParameter::Count_Bo), 6);
    EXPECT_EQ(RoundCounter(*store), c.after);
  }
}

TEST(NetDuelStatistics, AnUnreadableRecordIsLeftAsItWas) {
  auto store = eng::KeyValueStore::InMemory();
  store->SetString(GameParameter::paragon, "{\"countPlayNoAds\": \"many\"");
  std::string problem;
  EXPECT_FALSE(NetDuelStatistics::Count(*store, 2, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_EQ(store->GetString(GameParameter::paragon), "{\"countPlayNoAds\": \"many\"");
  // The match is counted although Count returned false: the failure concerns the record alone.
  EXPECT_EQ(store->GetInt(GameParameter::Count_Bo), 2) << "the first decided match after the default of 1";

  auto fresh = eng::KeyValueStore::InMemory();
  EXPECT_TRUE(NetDuelStatistics::Count(*fresh, 2, problem));
  EXPECT_FALSE(fresh->HasKey(GameParameter::paragon)) << "no record is made up before the first launch";
}

}  // namespace
