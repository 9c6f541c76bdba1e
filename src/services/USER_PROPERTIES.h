#pragma once
#include <string>

enum class USER_PROPERTIES_TYPE {
  level_story = 0,
  hard_currency_current = 1,
  sort_currency_current = 2,
  time_play = 3,
  count_character = 4,
  count_weapon = 5,
  count_wing = 6,
  count_pet = 7,
  round_survival = 8,
  count_onlinebattle = 9,
  login_fb = 10,
  level_user = 11,
};

// A typed user property: its name is the member name of user_properties.
struct USER_PROPERTIES {
  USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::level_story;
  std::string value;

  std::string Name() const;
};
