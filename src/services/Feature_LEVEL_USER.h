/*
 * Holds one user level event; the level is optional text, unset by default.
 */
#pragma once
#include <optional>
#include <string>

#include "services/TrackerField.h"

struct Feature_LEVEL_USER {
  enum class EVENT_NAME { level_user };

  EVENT_NAME event_name = EVENT_NAME::level_user;
  std::optional<std::string> value;

  TrackerFields Fields() const;
};
