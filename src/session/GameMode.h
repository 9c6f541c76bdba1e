/*
 * Tells the four kinds of match apart by fixed numbers.
 */
#pragma once

enum class GameMode { Story = 0, Survival = 1, QuickPlay = 2, TwoPlayer = 3 };
