/*
 * Holds one slot machine event: the spin and whether coins or an ad paid for it.
 */
#pragma once
#include "services/TrackerField.h"

struct Feature_SLOT_MACHINE {
  enum class EVENT_NAME { slot_machine };
  enum class ACTION_NAME { NONE, _spin };
  enum class TYPE_SPINE { NONE, _coin, _ads };

  EVENT_NAME event_name = EVENT_NAME::slot_machine;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  TYPE_SPINE type_spine = TYPE_SPINE::NONE;

  TrackerFields Fields() const;
};
