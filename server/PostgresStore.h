#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GroupCommit.h"
#include "LeaderboardStore.h"

namespace pqxx {
class transaction_base;
}  // namespace pqxx

namespace srv {

// The leaderboard in a PostgreSQL database, so several server processes can share it. The schema
// is created or migrated on open, one process at a time.
class PostgresStore : public LeaderboardStore {
 public:
  // `address` is a libpq connection string or postgresql:// URL. Throws StoreError when the
  // database cannot be reached or was written by a newer server; the message never holds the
  // address, which may carry a password.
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
  // Runs `work` in a transaction on a free connection, again when PostgreSQL rolled it back for a
  // deadlock or a serialization conflict, and reconnects a connection that was lost.
  void Run(const std::function<void(pqxx::transaction_base&)>& work);
  void Migrate();
  static void Apply(pqxx::transaction_base& t, const StorePost& post);
  // One transaction for the whole batch; when it fails, each post in a transaction of its own.
  void WriteBatch(const std::vector<GroupCommit::Entry*>& batch);

  std::string address_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::atomic<size_t> next_{0};
  GroupCommit commits_{[this](const std::vector<GroupCommit::Entry*>& batch) { WriteBatch(batch); }};
};

}  // namespace srv
