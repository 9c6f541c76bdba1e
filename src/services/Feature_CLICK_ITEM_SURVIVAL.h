/*
 * Holds one click on a survival item for the tracker; both texts are unset until the sender fills
 * them.
 */
#pragma once
#include <optional>
#include <string>

#include "services/TrackerField.h"

struct Feature_CLICK_ITEM_SURVIVAL {
  enum class EVENT_NAME { click_item_survival };

  EVENT_NAME event_name = EVENT_NAME::click_item_survival;
  std::optional<std::string> name_item;
  std::optional<std::string> level_click;

  TrackerFields Fields() const;
};
