#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Image.h"

// A real player's profile worn by the computer opponent of an online battle.
struct OpponentUser {
  std::string name;
  std::string country;
  std::string picture;
  std::shared_ptr<eng::Image> avatar;  // filled locally

  // Nullopt with `error` set when the text is not a JSON object; absent keys stay empty.
  static std::optional<OpponentUser> Parse(std::string_view text, std::string& error);
};
