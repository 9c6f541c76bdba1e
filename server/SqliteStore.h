#pragma once
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "GroupCommit.h"
#include "LeaderboardStore.h"

namespace srv {

// The leaderboard in one SQLite file (write-ahead log, so readers never wait for a writer and a
// killed server leaves a file that opens clean). The schema is created or migrated on open.
class SqliteStore : public LeaderboardStore {
 public:
  // ":memory:" keeps everything in memory (fuzzing). Throws StoreError when the file cannot be
  // opened, is not a leaderboard, or was written by a newer server.
  explicit SqliteStore(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void PostScore(const ScorePost& post) override;
  void PostOnline(const OnlinePost& post) override;
  void PostSurvival(const SurvivalPost& post) override;
  Ranking GetRanking(int count, const std::optional<std::string>& userID) override;
  std::optional<PlayerRecord> RandomPlayer(uint64_t draw) override;

  static int SchemaVersion();

 private:
  class Statement;
  // One SQLite connection with its prepared statements, used by one thread at a time.
  struct Connection {
    sqlite3* db = nullptr;
    std::mutex mutex;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    ~Connection();
  };
  using Lease = std::pair<Connection*, std::unique_lock<std::mutex>>;

  static std::unique_ptr<Connection> Open(const std::filesystem::path& file);
  static void Exec(Connection& c, const char* sql);
  void Migrate();
  static void Apply(Connection& c, const StorePost& post);
  // One transaction for the whole batch; when it fails, each post in a transaction of its own, so
  // one post's failure is not every post's.
  void WriteBatch(const std::vector<GroupCommit::Entry*>& batch);
  Lease Writer();
  // A free reading connection, or the writer's when there are none (an in-memory database).
  Lease Reader();
  std::vector<PlayerRecord> List(Connection& c, const std::string& sql, int count, int64_t PlayerRecord::*key);
  int64_t PositionOf(Connection& c, int board, int64_t value);

  // SQLite takes one writer at a time anyway; readers see the last commit and never wait for it.
  std::unique_ptr<Connection> writer_;
  std::vector<std::unique_ptr<Connection>> readers_;
  std::atomic<size_t> nextReader_{0};
  GroupCommit commits_{[this](const std::vector<GroupCommit::Entry*>& batch) { WriteBatch(batch); }};
};

}  // namespace srv
