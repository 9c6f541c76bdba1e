/*
 * Lists the emotion click as named fields, turning its enums into text through tables kept in
 * enumerator order.
 */
#include "services/Feature_CLICK_EMOTION.h"

TrackerFields Feature_CLICK_EMOTION::Fields() const {
  static const char* const EVENT[] = {"click_emotion"};
  static const char* const MODE_NAMES[] = {"NONE", "_2player", "_online"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)},
          {"mode", TrackerEnumText(mode, MODE_NAMES)},
          {"value", value}};
}
