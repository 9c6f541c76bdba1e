/*
 * Holds one item unlock event, which can record either a press of the button or the unlock itself.
 */
#pragma once
#include <optional>
#include <string>

#include "services/TrackerField.h"

struct Feature_UNLOCK_ITEM {
  enum class EVENT_NAME { unlock_item };
  enum class TYPE_ITEM { NONE, _character, _weapon, _wing, _pet };
  enum class ACTION_NAME { NONE, _unlock, _click_button };
  enum class TYPE_UNLOCK { NONE, _ads, _coin, _gem };

  EVENT_NAME event_name = EVENT_NAME::unlock_item;
  TYPE_ITEM type_item = TYPE_ITEM::NONE;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  TYPE_UNLOCK type_unlock = TYPE_UNLOCK::NONE;
  /* Unset by default, unlike the enum fields, which start at NONE. */
  std::optional<std::string> name_item;

  TrackerFields Fields() const;
};
