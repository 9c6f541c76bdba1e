#pragma once
#include <string>

// The leaderboard reports the play-tracking record sends, found like IGamePlayScreen (if present).
class ILeaderboardReports {
 public:
  virtual ~ILeaderboardReports() = default;
  virtual void PostScoreOnlineMode(const std::string& topCharacter, int topWeapon) = 0;
  virtual void PostSurvivalMode(const std::string& topCharacter, int topWeapon) = 0;
};
