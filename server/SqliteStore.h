#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <mutex>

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
  void Exec(const char* sql);
  void Migrate();
  std::vector<PlayerRecord> List(const char* sql, int count, int64_t PlayerRecord::*key);
  int64_t PositionOf(int board, int64_t value);

  sqlite3* db_ = nullptr;
  // One connection serves every thread; SQLite statements are not shared across threads unlocked.
  std::mutex mutex_;
};

}  // namespace srv
