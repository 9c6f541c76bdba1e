/*
 * Gives a user property its analytics name by using the enumerator's value as an index into a name
 * table.
 */
#include "services/USER_PROPERTIES.h"

#include "services/TrackerField.h"

std::string USER_PROPERTIES::Name() const {
  // The order must follow the enumerators: round_survival is 8 and picks the ninth name. An
  // enumerator added without a name here is sent as its number.
  static const char* const NAMES[] = {"level_story",
                                      "hard_currency_current",
                                      "sort_currency_current",
                                      "time_play",
                                      "count_character",
                                      "count_weapon",
                                      "count_wing",
                                      "count_pet",
                                      "round_survival",
                                      "count_onlinebattle",
                                      "login_fb",
                                      "level_user"};
  return TrackerEnumText(user_properties, NAMES);
}
