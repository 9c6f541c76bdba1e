#pragma once
#include <optional>
#include <string>

#include "services/TrackerField.h"

// Part of the catalogue; no screen sends it.
struct Feature_CLICK_EMOTION {
  enum class EVENT_NAME { click_emotion };
  enum class MODE { NONE, _2player, _online };

  EVENT_NAME event_name = EVENT_NAME::click_emotion;
  MODE mode = MODE::NONE;
  std::optional<std::string> value;

  TrackerFields Fields() const;
};
