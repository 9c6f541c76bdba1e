#pragma once
#include <string>

// The leaderboard reports the play-tracking record and the survival health bar send, found like
// IGamePlayScreen (if present).
class ILeaderboardReports {
 public:
  virtual ~ILeaderboardReports() = default;
  virtual void PostScoreOnlineMode(const std::string& topCharacter, int topWeapon) = 0;
  virtual void PostSurvivalMode(const std::string& topCharacter, int topWeapon) = 0;
  // A new best survival score, sent only while the player is logged in this session.
  virtual void PostBestScore(int score) = 0;
};
