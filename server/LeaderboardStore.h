#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace srv {

// One player as the leaderboard keeps it. Counters are the highest values ever posted.
struct PlayerRecord {
  std::string userID;
  std::string userName;
  std::string countryCode;
  std::string topCharacter;
  int64_t score = 0;
  int64_t maxRound = 0;
  int64_t totalSurvival = 0;
  int64_t onlineTotal = 0;
  int64_t onlineWin = 0;
  int64_t topWeapon = 0;
  // Rank in the list a row was read from (1 = best, ties share a rank); 0 outside a list.
  int64_t position = 0;
  // The player's own ranks; 0 when the player has no entry in that list.
  int64_t positionOnline = 0;
  int64_t positionSurvival = 0;
};

struct ScorePost {
  std::string userID, name, countryCode;
  int64_t score = 0;
};
struct OnlinePost {
  std::string userID, countryCode, topCharacter;
  int64_t total = 0, totalWin = 0, topWeapon = 0;
};
struct SurvivalPost {
  std::string userID, countryCode, topCharacter;
  int64_t maxRound = 0, totalSurvival = 0, topWeapon = 0;
};

struct Ranking {
  std::optional<PlayerRecord> user;  // empty when no user was asked for or it is unknown
  std::vector<PlayerRecord> survival;
  std::vector<PlayerRecord> online;
};

// A storage failure (disk full, database locked for too long, connection lost).
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the leaderboard lives. Posts create the player when new, raise counters and never lower
// them, and refresh the country when one is given. Implementations are safe to call from several
// threads at once and throw StoreError on failure.
//
// The survival list is ordered by best round, the online list by battles won; both hold only players
// who posted that mode, earlier arrivals first among equals.
class LeaderboardStore {
 public:
  virtual ~LeaderboardStore() = default;

  virtual void PostScore(const ScorePost& post) = 0;
  virtual void PostOnline(const OnlinePost& post) = 0;
  virtual void PostSurvival(const SurvivalPost& post) = 0;
  virtual Ranking GetRanking(int count, const std::optional<std::string>& userID) = 0;
  // A player who posted a name, drawn with `draw` (any 64-bit value); empty when there is none.
  virtual std::optional<PlayerRecord> RandomPlayer(uint64_t draw) = 0;
};

}  // namespace srv
