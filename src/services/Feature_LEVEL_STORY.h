/*
 * Holds one story level event, whose enum fields start at NONE until the sender sets them.
 */
#pragma once
#include <optional>
#include <string>

#include "services/TrackerField.h"

struct Feature_LEVEL_STORY {
  enum class EVENT_NAME { level_story };
  enum class ACTION_TYPE { NONE, _start, _end };
  // The order matters: each enumerator's value equals its star count, so _3 is 3.
  enum class STAR { NONE, _1, _2, _3 };
  enum class STATUS { NONE, _win, _lose };

  EVENT_NAME event_name = EVENT_NAME::level_story;
  std::optional<std::string> value;
  ACTION_TYPE action_type = ACTION_TYPE::NONE;
  STAR star = STAR::NONE;  // a level's saved stars convert directly: 0 is NONE, not sent
  STATUS status = STATUS::NONE;

  TrackerFields Fields() const;
};
