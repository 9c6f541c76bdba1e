/*
 * Lists a play mode event as named fields, from its start through actions such as quitting to its
 * end.
 */
#include "services/Feature_PLAY_MODE.h"

TrackerFields Feature_PLAY_MODE::Fields() const {
  static const char* const EVENT[] = {"play_mode"};
  static const char* const ACTION_TYPE_NAMES[] = {"NONE", "_start", "_end", "_action"};
  // Must keep the order of TYPE_MODE: _online has value 3 and its name stands at place 3. A mode
  // added to the enum needs its name at the same place.
  static const char* const TYPE_MODE_NAMES[] = {"NONE", "_2player", "_story", "_online", "_survival"};
  static const char* const ACTION_NAME_NAMES[] = {"NONE", "_quit", "_replay"};
  static const char* const STATUS_NAMES[] = {"NONE", "_win", "_lose"};
  static const char* const FROM_NAMES[] = {"NONE", "_pause", "_endgame"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)},
          {"duration", duration},
          {"action_type", TrackerEnumText(action_type, ACTION_TYPE_NAMES)},
          {"type_mode", TrackerEnumText(type_mode, TYPE_MODE_NAMES)},
          {"action_name", TrackerEnumText(action_name, ACTION_NAME_NAMES)},
          {"status", TrackerEnumText(status, STATUS_NAMES)},
          {"from", TrackerEnumText(from, FROM_NAMES)}};
}
