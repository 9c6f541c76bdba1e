#pragma once

// Which popup or screen the back key acts on.
enum class CurrentPopup {
  Menu = 0,
  MenuInfo = 1,
  MenuSetting = 2,
  MenuStoryMode = 4,
  MenuSurvivalMode = 5,
  MenuSlotMachine = 6,
  MenuStartReward = 7,
  Menu2PlayerMode = 9,
  MenuPopup7Day = 10,
  MenuRanking = 11,
  Ingame = 12,
  IngamePause = 13,
  IngameWinLose = 14,
  SurvivalRevival = 15,
  IngameRating = 16,
  IngameRateGift = 17,
  MenuFreeChest = 18,
  MenuNetDuel = 19,
};
