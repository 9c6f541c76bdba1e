/*
 * Holds one login event, with the action left at NONE until the sender picks one.
 */
#pragma once
#include "services/TrackerField.h"

struct Feature_LOGIN_FB {
  enum class EVENT_NAME { login_fb };
  enum class ACTION_NAME { NONE, _click_login, _auto_login };

  EVENT_NAME event_name = EVENT_NAME::login_fb;
  ACTION_NAME action_name = ACTION_NAME::NONE;

  TrackerFields Fields() const;
};
