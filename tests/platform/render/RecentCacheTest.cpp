#include <gtest/gtest.h>

#include <string>

#include "platform/render/RecentCache.h"

namespace eng {

namespace {
void Frames(RecentCache<std::string>& cache, int n) {
  for (int i = 0; i < n; ++i) cache.EndFrame();
}
}  // namespace

// A label that stays on screen without being drawn again, next to a countdown drawn once a second.
TEST(RecentCache, ACountdownTakesOverItsOwnLastValueAndLeavesOlderTextsAlone) {
  RecentCache<std::string> cache(8, 2);
  cache.Add("PLAY") = "play";
  // Nothing idle yet: a new entry.
  std::string* tick = &cache.Add("07:59:59");
  EXPECT_TRUE(tick->empty());
  *tick = "59";
  EXPECT_EQ(cache.size(), 2u);

  // Both idle now: the most recently used one is handed over with its old value.
  Frames(cache, 5);
  std::string* next = &cache.Add("07:59:58");
  EXPECT_EQ(next, tick);
  EXPECT_EQ(*next, "59");
  EXPECT_EQ(cache.Find("07:59:59"), nullptr);
  EXPECT_EQ(cache.Find("07:59:58"), next);
  ASSERT_NE(cache.Find("PLAY"), nullptr);
  EXPECT_EQ(*cache.Find("PLAY"), "play");
  EXPECT_EQ(cache.size(), 2u);
}

TEST(RecentCache, AFullCacheReusesTheLeastRecentlyUsed) {
  RecentCache<std::string> cache(2, 1000);
  cache.Add("a") = "1";
  cache.Add("b") = "2";
  cache.Find("a");  // b is now the oldest
  cache.Add("c") = "3";
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.Find("b"), nullptr);
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(*cache.Find("a"), "1");
  EXPECT_EQ(*cache.Find("c"), "3");
  // A key longer than the one it replaces (past the short-string buffer) is found whole.
  std::string longKey(100, 'x');
  cache.Add(longKey) = "4";
  EXPECT_EQ(*cache.Find(longKey), "4");
  EXPECT_EQ(cache.Find(std::string(99, 'x')), nullptr);
}

}  // namespace eng
