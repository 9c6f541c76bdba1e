/*
 * Holds one control setting event: what was done and whether the one-hand or two-hand layout was
 * concerned.
 */
#pragma once
#include "services/TrackerField.h"

struct Feature_SETTING_CONTROL {
  enum class EVENT_NAME { setting_control };
  enum class ACTION_NAME { NONE, _change, _choose };
  enum class TYPE_CONTROLL { NONE, _1hand, _2hand };

  EVENT_NAME event_name = EVENT_NAME::setting_control;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  TYPE_CONTROLL type_controll = TYPE_CONTROLL::NONE;

  TrackerFields Fields() const;
};
