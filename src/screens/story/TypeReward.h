#pragma once

// What a milestone of the story reward track pays.
enum class TypeReward { Coin = 0, Gem = 1, Wepon = 2, Character = 3, Wing = 4 };
