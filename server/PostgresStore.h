#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GroupCommit.h"
#include "LeaderboardStore.h"

namespace pqxx {
class connection_base;
}  // namespace pqxx

namespace srv {

// The leaderboard in a PostgreSQL database, so several server processes can share it. The schema
// is created or migrated on open, one process at a time.
class PostgresStore : public LeaderboardStore {
 public:
  // `address` is a libpq connection string or postgresql:// URL. Throws StoreError when the
  // database cannot be reached or was written by a newer server; the message never holds the
  // address, which may carry a password.
  // `connections`: how many reads may run at once (the pool's size). Posts have one more connection
  // of their own, so they never queue behind reads.
  explicit PostgresStore(const std::string& address, int connections = 4);
  ~PostgresStore() override;

  void PostScore(const ScorePost& post) override;
  void PostOnline(const OnlinePost& post) override;
  void PostSurvival(const SurvivalPost& post) override;
  Ranking GetRanking(int count, const std::optional<std::string>& userID) override;
  std::optional<PlayerRecord> RandomPlayer(uint64_t draw) override;

  static int SchemaVersion();

 private:
  struct Connection;
  // Runs `work` on `c`, again when PostgreSQL rolled it back for a deadlock or a serialization
  // conflict, and on a new connection when the old one was lost. `prepared`: a new connection
  // prepares the statements.
  void RunOn(Connection& c, const std::function<void(pqxx::connection_base&)>& work, bool prepared = true);
  // Idle connections; Take waits for one.
  struct Pool {
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Connection>> idle;
    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> c);
  };
  // Runs `work` on an idle connection of `pool`.
  void RunIn(Pool& pool, const std::function<void(pqxx::connection_base&)>& work, bool prepared = true);
  void Migrate();
  // Posts in one statement that commits them together.
  void Write(const std::vector<const StorePost*>& posts);
  // Drops the kept lists when one of `posts`, just committed, may have changed them.
  void ForgetListsAfter(const std::vector<const StorePost*>& posts);
  // The whole batch at once; when that fails, each post on its own.
  void WriteBatch(const std::vector<GroupCommit::Entry*>& batch);

  std::string address_;
  Pool reads_;
  // Posts have connections of their own, so they never queue behind reads: one per batch writer.
  Pool writes_;
  static constexpr int kWriters = 2;
  using Clock = std::chrono::steady_clock;
  // The two lists are the same for every reader: they are kept this long, or until a post of this
  // server changes them. Posts through other servers show in the lists after at most this time.
  static constexpr std::chrono::milliseconds kListsKept{1000};
  struct Lists {
    std::mutex mutex;
    bool filled = false;
    int count = 0;
    Clock::time_point at;
    uint64_t generation = 0;  // moves on with every change a post makes
    std::vector<PlayerRecord> survival, online;
  } lists_;
  GroupCommit commits_{[this](const std::vector<GroupCommit::Entry*>& batch) { WriteBatch(batch); }, kWriters};
};

}  // namespace srv
