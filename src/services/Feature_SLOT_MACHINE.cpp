/*
 * Lists a slot machine event as named fields, with the action and the way of paying turned into
 * text.
 */
#include "services/Feature_SLOT_MACHINE.h"

TrackerFields Feature_SLOT_MACHINE::Fields() const {
  static const char* const EVENT[] = {"slot_machine"};
  static const char* const ACTION_NAME_NAMES[] = {"NONE", "_spin"};
  // Same order as TYPE_SPINE: _ads is 2.
  static const char* const TYPE_SPINE_NAMES[] = {"NONE", "_coin", "_ads"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)},
          {"action_name", TrackerEnumText(action_name, ACTION_NAME_NAMES)},
          {"type_spine", TrackerEnumText(type_spine, TYPE_SPINE_NAMES)}};
}
