#include <gtest/gtest.h>

#include <string>

#include "platform/render/RecentCache.h"

namespace eng {

TEST(RecentCache, AnIdleEntryIsTakenOverInPlaceAndARecentOneIsKept) {
  RecentCache<std::string> cache(8, 2);
  cache.Add("07:59:59") = "first";
  std::string* first = cache.Find("07:59:59");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, "first");

  // Used last frame: a new key gets a new entry.
  cache.EndFrame();
  std::string* second = &cache.Add("07:59:58");
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->empty());
  *second = "second";
  EXPECT_EQ(cache.size(), 2u);

  // Past the idle frames the oldest entry is handed over with its old value; its key is gone.
  for (int i = 0; i < 3; ++i) cache.EndFrame();
  std::string* third = &cache.Add("07:59:57");
  EXPECT_EQ(third, first);
  EXPECT_EQ(*third, "first");
  EXPECT_EQ(cache.Find("07:59:59"), nullptr);
  EXPECT_EQ(cache.Find("07:59:57"), third);
  ASSERT_NE(cache.Find("07:59:58"), nullptr);
  EXPECT_EQ(*cache.Find("07:59:58"), "second");
  EXPECT_EQ(cache.size(), 2u);
}

TEST(RecentCache, AFullCacheReusesTheLeastRecentlyUsed) {
  RecentCache<int> cache(2, 1000);
  cache.Add("a") = 1;
  cache.Add("b") = 2;
  cache.Find("a");  // b is now the oldest
  cache.Add("c") = 3;
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.Find("b"), nullptr);
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*cache.Find("c"), 3);
  // A key longer than the one it replaces (past the short-string buffer) is found whole.
  std::string longKey(100, 'x');
  cache.Add(longKey) = 4;
  EXPECT_EQ(*cache.Find(longKey), 4);
  EXPECT_EQ(cache.Find(std::string(99, 'x')), nullptr);
}

}  // namespace eng
