/*
 * Checks the country table's range lookup and the group commit that gathers posts from many
 * threads into batches. The group commit tests supply their own batch writer, which records stored
 * ids in a set under a mutex. A posting thread looks its id up in that set as soon as Submit
 * returns, which shows whether the answer came before the write.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "FormFields.h"
#include "GroupCommit.h"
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
  // In turn: no country, a prefix above 32, three octets, a lower-case code, and text after the
  // code.
  for (const char* text : {"10.0.0.0/8\n", "10.0.0.0/33 FR\n", "10.0.0/8 FR\n", "10.0.0.0/8 fr\n", "::/8 FR x\n"}) {
    std::string error;
    // A valid first line goes before the bad one, so the expected number 2 shows that lines are
    // counted.
    EXPECT_FALSE(srv::CountryTable::Parse(std::string("1.2.3.4 VN\n") + text, error)) << text;
    EXPECT_TRUE(error.starts_with("line 2: ")) << error;
  }
}

// A batch the writer could not store fails every caller in it, and a post the writer refused
// alone fails only its own caller: no one is told a lost post was stored.
TEST(GroupCommit, EveryCallerLearnsWhetherItsOwnPostWasStored) {
  std::mutex mutex;
  std::set<std::string> stored;
  bool failBatches = true;
  srv::GroupCommit commits([&](const std::vector<srv::GroupCommit::Entry*>& batch) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // lets posts pile up behind a batch
    std::lock_guard lock(mutex);
    if (failBatches) throw srv::StoreError("disk full");
    for (auto* e : batch) {
      const std::string& id = std::get<srv::ScorePost>(*e->post).userID;
      // Setting error on one entry fails that caller alone, while throwing from the writer fails
      // the whole batch.
      if (id == "refused")
        e->error = std::make_exception_ptr(srv::StoreError("refused"));
      else
        stored.insert(id);
    }
  });
  auto post = [&](const std::string& id) {
    try {
      commits.Submit(srv::ScorePost{id, "", "", 1});
      std::lock_guard lock(mutex);
      // Submit has returned without throwing here, so an id absent from the set means a caller was
      // told of a store that never happened.
      return stored.count(id) ? "stored" : "answered but not stored";
    } catch (const srv::StoreError&) {
      return "failed";
    }
  };
  auto postAll = [&](const std::vector<std::string>& ids) {
    std::vector<std::string> outcomes(ids.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < ids.size(); ++i) threads.emplace_back([&, i] { outcomes[i] = post(ids[i]); });
    for (auto& t : threads) t.join();
    return outcomes;
  };
  EXPECT_EQ(postAll({"a", "b", "c", "d"}), std::vector<std::string>(4, "failed"));
  // The posting threads have been joined, so no caller is waiting on a batch when the switch
  // changes.
  failBatches = false;
  EXPECT_EQ(postAll({"a", "refused", "b", "c", "d", "e"}),
            (std::vector<std::string>{"stored", "failed", "stored", "stored", "stored", "stored"}));
}

// With several writers, a post taken into one writer's batch must wait for that batch, not return
// when another writer finishes first.
TEST(GroupCommit, SeveralWritersAnswerEachPostOnlyOnceItsBatchIsWritten) {
  for (int writers : {2, 3}) {
    std::mutex mutex;
    std::set<std::string> stored;
    // Atomic because several writers run the callback at once. Batches 0, 3, 6 and so on take 3 ms
    // and the others 0.2 ms.
    std::atomic<int> batches{0};
    srv::GroupCommit commits(
        [&](const std::vector<srv::GroupCommit::Entry*>& batch) {
          // Batches of uneven length, so writers overtake each other.
          std::this_thread::sleep_for(std::chrono::microseconds(batches++ % 3 == 0 ? 3000 : 200));
          std::lock_guard lock(mutex);
          for (auto* e : batch) stored.insert(std::get<srv::ScorePost>(*e->post).userID);
        },
        writers);
    std::atomic<int> early{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        for (int n = 0; n < 40; ++n) {
          std::string id = std::to_string(t) + "-" + std::to_string(n);
          commits.Submit(srv::ScorePost{id, "", "", 1});
          std::lock_guard lock(mutex);
          // Counted in the posting thread right after Submit, because by the final join a late
          // write would have hidden the early answer.
          if (!stored.count(id)) ++early;
        }
      });
    for (auto& t : threads) t.join();
    EXPECT_EQ(early, 0) << writers << " writers";
  }
}
