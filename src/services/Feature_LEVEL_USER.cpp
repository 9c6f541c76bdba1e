/*
 * Lists the user level event as its name and value.
 */
#include "services/Feature_LEVEL_USER.h"

TrackerFields Feature_LEVEL_USER::Fields() const {
  static const char* const EVENT[] = {"level_user"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)}, {"value", value}};
}
