/*
 * Holds one play mode event; the sender sets only the fields that suit the moment, and the others
 * stay at NONE or unset.
 */
#pragma once
#include <optional>
#include <string>

#include "services/TrackerField.h"

struct Feature_PLAY_MODE {
  enum class EVENT_NAME { play_mode };
  enum class ACTION_TYPE { NONE, _start, _end, _action };
  // Same numbering as Manager::GetTypePlayMode.
  enum class TYPE_MODE { NONE, _2player, _story, _online, _survival };
  enum class ACTION_NAME { NONE, _quit, _replay };
  enum class STATUS { NONE, _win, _lose };
  enum class FROM { NONE, _pause, _endgame };

  EVENT_NAME event_name = EVENT_NAME::play_mode;
  // Optional text, so the sender formats the number itself and can leave it out.
  std::optional<std::string> duration;
  ACTION_TYPE action_type = ACTION_TYPE::NONE;
  TYPE_MODE type_mode = TYPE_MODE::NONE;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  STATUS status = STATUS::NONE;
  FROM from = FROM::NONE;

  TrackerFields Fields() const;
};
