/*
 * Names the slot symbols; their values index the reel tables.
 */
#pragma once

enum class RewardSlotMachine { Coin = 0, Weapon = 1, Gem = 2, Character = 3, Wing = 4 };
