// The same checks on every storage backend: SQLite always, PostgreSQL when SKIRMORA_TEST_POSTGRES
// gives the address of one this test may create schemas in.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#ifdef SKIRMORA_SERVER_POSTGRES
#include <pqxx/pqxx>

#include "PostgresStore.h"
#endif

namespace {

// A database of one backend, fresh for one test: opens stores on it and can mark it as written by
// a newer server.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::unique_ptr<srv::LeaderboardStore> Open() = 0;
  virtual void BumpVersion() = 0;
};

class SqliteBackend : public Backend {
 public:
  std::unique_ptr<srv::LeaderboardStore> Open() override {
    return std::make_unique<srv::SqliteStore>(folder_.path() / "leaderboard.db");
  }
  void BumpVersion() override {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_.path() / "leaderboard.db").c_str(), &db), SQLITE_OK);
    std::string bump = "PRAGMA user_version = " + std::to_string(srv::SqliteStore::SchemaVersion() + 1);
    sqlite3_exec(db, bump.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }

 private:
  TempFolder folder_;
};

#ifdef SKIRMORA_SERVER_POSTGRES
// A schema of its own in the test database, dropped afterwards.
class PostgresBackend : public Backend {
 public:
  explicit PostgresBackend(const std::string& address) : address_(address) {
    static int counter = 0;
    schema_ = "skirmora_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    pqxx::connection c(address_);
    pqxx::nontransaction(c).exec("CREATE SCHEMA " + schema_);
  }
  ~PostgresBackend() override {
    try {
      pqxx::connection c(address_);
      pqxx::nontransaction(c).exec("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (const std::exception&) {
    }
  }
  std::unique_ptr<srv::LeaderboardStore> Open() override { return std::make_unique<srv::PostgresStore>(Address()); }
  void BumpVersion() override {
    pqxx::connection c(Address());
    pqxx::nontransaction(c).exec("UPDATE schema_version SET version = version + 1");
  }

 private:
  // The search path picks the schema, in URL or key=value form.
  std::string Address() const {
    if (address_.starts_with("postgres"))
      return address_ + (address_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
    return address_ + " options='-csearch_path=" + schema_ + "'";
  }
  std::string address_;
  std::string schema_;
};
#endif

std::string PostgresAddress() {
  const char* address = std::getenv("SKIRMORA_TEST_POSTGRES");
  return address ? address : "";
}

class StoreBackend : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      backend_ = std::make_unique<SqliteBackend>();
      return;
    }
#ifdef SKIRMORA_SERVER_POSTGRES
    if (PostgresAddress().empty())
      GTEST_SKIP() << "no PostgreSQL to test against: set SKIRMORA_TEST_POSTGRES=postgresql://USER@127.0.0.1:PORT/DB";
    try {
      backend_ = std::make_unique<PostgresBackend>(PostgresAddress());
    } catch (const std::exception& e) {
      GTEST_SKIP() << "PostgreSQL at SKIRMORA_TEST_POSTGRES is not reachable: " << e.what();
    }
#else
    GTEST_SKIP() << "built without libpqxx: no PostgreSQL backend";
#endif
  }
  std::unique_ptr<Backend> backend_;
};

}  // namespace

TEST_P(StoreBackend, OwnPositionsFollowRaisedCounters) {
  auto store = backend_->Open();
  for (int i = 0; i < 6; ++i) store->PostOnline({"p" + std::to_string(i), "", "", 10, i, 0});
  auto positionOf = [&](const std::string& id) { return store->GetRanking(1, id).user->positionOnline; };
  EXPECT_EQ(positionOf("p0"), 6);
  EXPECT_EQ(positionOf("p5"), 1);
  store->PostOnline({"p0", "", "", 20, 5, 0});  // ties with p5
  EXPECT_EQ(positionOf("p0"), 1);
  EXPECT_EQ(positionOf("p4"), 3);
  store->PostOnline({"p0", "", "", 30, 9, 0});
  EXPECT_EQ(positionOf("p5"), 2);
  store->PostOnline({"p0", "", "", 1, 0, 0});  // lower counters change nothing
  EXPECT_EQ(positionOf("p0"), 1);
  EXPECT_EQ(positionOf("p5"), 2);
  EXPECT_FALSE(store->GetRanking(1, "nobody").user);

  srv::Ranking top = store->GetRanking(3, std::nullopt);
  ASSERT_EQ(top.online.size(), 3u);
  EXPECT_EQ(top.online[0].userID, "p0");
  EXPECT_EQ(top.online[1].userID, "p5");
  EXPECT_EQ(top.online[2].position, 3);
  EXPECT_TRUE(top.survival.empty());
}

TEST_P(StoreBackend, KeepsPlayersAcrossReopeningAndDrawsOnlyNamedOnes) {
  {
    auto store = backend_->Open();
    store->PostScore({"a", "Anh", "VN", 30});
    store->PostSurvival({"b", "FR", "char_x", 7, 2, 4});
    store->PostScore({"a", "", "", 10});  // an empty name and country keep the stored ones
  }
  auto store = backend_->Open();
  srv::Ranking ranking = store->GetRanking(10, "a");
  ASSERT_TRUE(ranking.user);
  EXPECT_EQ(ranking.user->userName, "Anh");
  EXPECT_EQ(ranking.user->countryCode, "VN");
  EXPECT_EQ(ranking.user->score, 30);
  ASSERT_EQ(ranking.survival.size(), 1u);
  EXPECT_EQ(ranking.survival[0].maxRound, 7);
  for (uint64_t draw : {0ull, 1ull, 2ull, 12345ull}) EXPECT_EQ(store->RandomPlayer(draw)->userID, "a") << draw;
}

// Posts of concurrent callers are written together; a caller must not return before its post is
// committed, or a server killed just after answering would lose it.
TEST_P(StoreBackend, APostIsCommittedWhenItsCallReturns) {
  auto store = backend_->Open();
  auto other = backend_->Open();  // connections of its own: sees committed posts only
  std::atomic<int> unseen{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 8; ++t)
    posters.emplace_back([&, t] {
      std::string id = "poster" + std::to_string(t);
      for (int score = 1; score <= 25; ++score) {
        store->PostScore({id, "P", "", score});
        auto user = other->GetRanking(1, id).user;
        if (!user || user->score < score) ++unseen;
      }
    });
  for (auto& t : posters) t.join();
  EXPECT_EQ(unseen, 0);
}

// Posts of many callers, batched and written by several writers at once, keep the counts behind
// the own positions exact: each player's position matches its place in the full list.
TEST_P(StoreBackend, OwnPositionsStayExactUnderConcurrentPosts) {
  auto store = backend_->Open();
  std::vector<std::thread> posters;
  for (int t = 0; t < 6; ++t)
    posters.emplace_back([&, t] {
      for (int n = 1; n <= 20; ++n) {
        int player = (t * 7 + n) % 12;
        std::string id = "r" + std::to_string(player);
        store->PostOnline({id, "", "", 100 + n, (n * (player + 3)) % 40, 0});
        store->PostSurvival({id, "", "", n % 9, n, 0});
      }
    });
  for (auto& t : posters) t.join();
  srv::Ranking all = store->GetRanking(50, std::nullopt);
  ASSERT_EQ(all.online.size(), 12u);
  ASSERT_EQ(all.survival.size(), 12u);
  for (const auto& row : all.online) EXPECT_EQ(store->GetRanking(1, row.userID).user->positionOnline, row.position);
  for (const auto& row : all.survival) EXPECT_EQ(store->GetRanking(1, row.userID).user->positionSurvival, row.position);
}

// The lists a server keeps between reads follow its own posts at once and other servers' posts
// within about a second.
TEST_P(StoreBackend, ListsFollowOwnPostsAtOnceAndOtherServersSoon) {
  auto store = backend_->Open();
  auto other = backend_->Open();
  auto first = [&] { return store->GetRanking(2, "a").online.at(0); };
  store->PostOnline({"a", "", "char_a", 10, 5, 1});
  store->PostOnline({"b", "", "char_b", 10, 3, 1});
  EXPECT_EQ(first().userID, "a");
  store->PostOnline({"c", "", "", 10, 9, 1});  // overtakes
  EXPECT_EQ(first().userID, "c");
  store->PostOnline({"c", "", "char_new", 10, 0, 2});  // a listed player's new favourite
  EXPECT_EQ(first().topCharacter, "char_new");
  store->PostOnline({"d", "", "", 10, 1, 1});  // below the list: changes nothing in it
  EXPECT_EQ(store->GetRanking(2, std::nullopt).online.back().userID, "a");

  other->PostOnline({"e", "", "", 20, 15, 1});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (first().userID != "e" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(first().userID, "e");
}

TEST_P(StoreBackend, RefusesADatabaseFromANewerServer) {
  backend_->Open();
  backend_->BumpVersion();
  try {
    backend_->Open();
    FAIL() << "opened a newer database";
  } catch (const srv::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer than this server"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(, StoreBackend, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });
