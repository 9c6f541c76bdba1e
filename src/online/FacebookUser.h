#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Image.h"

// The player's profile, and one row of a ranking list: the field names are the ranking reply's keys.
struct FacebookUser {
  std::string userID;
  std::string userName;
  std::string email;
  int score = 0;
  int maxRound = 0;
  int totalSurvival = 0;
  int onlineTotal = 0;
  int onlineWinrate = 0;
  int topWeapon = 0;
  std::string topCharacter;
  int positionOnline = 0;
  int positionSurvival = 0;
  int position = 0;
  std::string avatarURL;
  std::string countryCode;
  // Downloaded locally, never on the wire; shared so rows that show the same user share one picture.
  std::shared_ptr<eng::Image> avatar;

  // A row object of the ranking reply: absent keys keep their defaults, unknown keys are ignored, a
  // key of the wrong type counts as absent.
  static FacebookUser FromJson(const nlohmann::json& row);
  // The provider's profile reply ({"id", "name", "email", "picture": {"data": {"url"}}}). Nullopt
  // with `error` set when it is not an object or carries an "error".
  static std::optional<FacebookUser> FromProfile(std::string_view text, std::string& error);

  // Downloads avatarURL into avatar (through the FacebookManager); nothing when the address is empty.
  void GetAvatarPicture();
  // A picture download: the callback gets the picture; errors are logged and call nothing back.
  static void LoadImgEnumerator(const std::string& url, std::function<void(std::shared_ptr<eng::Image>)> callback);
};
