#pragma once

#include "session/ControllVersion.h"

// Running settings shared by every scene, and the names of the key-value store's keys.
class GameParameter {
 public:
  static inline ControllVersion controllVersion = ControllVersion::TwoHand;
  // A two-player match forced the one-hand scheme; the menu restores TwoHand and clears this.
  static inline bool epControll2Player = false;
  static constexpr int timeSkillCooldown = 200;  // frames
  static constexpr float coefficientEnemyStoryMode = 0.67f;
  static inline float coefficientDamePlayerSurvival = 1;
  static inline float coefficientArmorPlayerSurvival = 1;

  // Keys of the key-value store owned by the session (ints unless noted).
  static constexpr const char* FirstTime = "FirstTime";
  static constexpr const char* AddPet = "AddPet";
  static constexpr const char* paragon = "paragon";                // string: player record
  static constexpr const char* data_tracking = "data_tracking";    // string: play tracking
  static constexpr const char* data_storymode = "data_storymode";  // string: story record
  static constexpr const char* end_story = "end_story";            // int: 1 once the last story level is won
  static constexpr const char* Count_Bo = "Count_Bo";
  static constexpr const char* MusicMute = "MusicMute";  // non-zero: music and clicks off
};
