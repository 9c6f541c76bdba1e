#pragma once

// Pause is declared for completeness of the stored values; no flow enters it.
enum class GameState { CountDown = 0, Playing = 1, Pause = 2, EndGame = 3 };
