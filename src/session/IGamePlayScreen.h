#pragma once

// What the session manager asks of the in-match screen. The screen implements this beside its
// singleton base; the session finds it with Engine::FindObjectOfType<IGamePlayScreen>() and does
// nothing when no such screen is in the scene, so it never creates an empty screen.
class IGamePlayScreen {
 public:
  virtual ~IGamePlayScreen() = default;
  // Opens the revival offer; score -1 means a story match, else the survival score.
  virtual void ShowCountDownSurvival(int score) = 0;
  virtual void CaculateTotalCoinReward(bool isPlayerWin) = 0;
  virtual void ShowTextWinLose(bool isWin) = 0;
  virtual void ProcessCameraEndGame(bool isPlayerWin) = 0;
  virtual void ShowEndGameStoryMode(bool isWin) = 0;
  virtual void ShowEndGameMultiplayerMode(bool isWin) = 0;
};
