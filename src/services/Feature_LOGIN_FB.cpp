/*
 * Lists a login event as named fields, telling a clicked login from an automatic one by table
 * text.
 */
#include "services/Feature_LOGIN_FB.h"

TrackerFields Feature_LOGIN_FB::Fields() const {
  static const char* const EVENT[] = {"login_fb"};
  static const char* const ACTION_NAME_NAMES[] = {"NONE", "_click_login", "_auto_login"};
  return {{"event_name", TrackerEnumText(event_name, EVENT)},
          {"action_name", TrackerEnumText(action_name, ACTION_NAME_NAMES)}};
}
