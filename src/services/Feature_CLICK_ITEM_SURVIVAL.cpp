/*
 * Lists the survival item click as named fields, handing on both optional texts as they stand.
 */
#include "services/Feature_CLICK_ITEM_SURVIVAL.h"

TrackerFields Feature_CLICK_ITEM_SURVIVAL::Fields() const {
  static const char* const EVENT[] = {"click_item_survival"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)}, {"name_item", name_item}, {"level_click", level_click}};
}
