/*
 * Lists a story level's start or end as named fields, with enum values turned into text.
 */
#include "services/Feature_LEVEL_STORY.h"

TrackerFields Feature_LEVEL_STORY::Fields() const {
  static const char* const EVENT[] = {"level_story"};
  static const char* const ACTION_TYPE_NAMES[] = {"NONE", "_start", "_end"};
  // Follows the enumerators' order: STAR::_2 has value 2, the place of "_2" here.
  static const char* const STAR_NAMES[] = {"NONE", "_1", "_2", "_3"};
  static const char* const STATUS_NAMES[] = {"NONE", "_win", "_lose"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)},
          {"value", value},
          {"action_type", TrackerEnumText(action_type, ACTION_TYPE_NAMES)},
          {"star", TrackerEnumText(star, STAR_NAMES)},
          {"status", TrackerEnumText(status, STATUS_NAMES)}};
}
