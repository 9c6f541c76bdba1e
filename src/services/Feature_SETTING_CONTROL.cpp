/*
 * Lists a control setting event as named fields, with both enums turned into text.
 */
#include "services/Feature_SETTING_CONTROL.h"

TrackerFields Feature_SETTING_CONTROL::Fields() const {
  static const char* const EVENT[] = {"setting_control"};
  // Names stand in enumerator order, so _choose, value 2, matches the third entry.
  static const char* const ACTION_NAME_NAMES[] = {"NONE", "_change", "_choose"};
  static const char* const TYPE_CONTROLL_NAMES[] = {"NONE", "_1hand", "_2hand"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)},
          {"action_name", TrackerEnumText(action_name, ACTION_NAME_NAMES)},
          {"type_controll", TrackerEnumText(type_controll, TYPE_CONTROLL_NAMES)}};
}
