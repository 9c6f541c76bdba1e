/*
 * Lists an item unlock event as named fields: the kind of item, the action, the means of payment
 * and the item's name.
 */
#include "services/Feature_UNLOCK_ITEM.h"

TrackerFields Feature_UNLOCK_ITEM::Fields() const {
  static const char* const EVENT[] = {"unlock_item"};
  // Keeps TYPE_ITEM's order; _wing has value 3 and its name stands at place 3.
  static const char* const TYPE_ITEM_NAMES[] = {"NONE", "_character", "_weapon", "_wing", "_pet"};
  static const char* const ACTION_NAME_NAMES[] = {"NONE", "_unlock", "_click_button"};
  static const char* const TYPE_UNLOCK_NAMES[] = {"NONE", "_ads", "_coin", "_gem"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)},
          {"type_item", TrackerEnumText(type_item, TYPE_ITEM_NAMES)},
          {"action_name", TrackerEnumText(action_name, ACTION_NAME_NAMES)},
          {"type_unlock", TrackerEnumText(type_unlock, TYPE_UNLOCK_NAMES)},
          {"name_item", name_item}};
}
