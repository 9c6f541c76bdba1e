/*
 * Builds users from two different JSON shapes, the leaderboard's rows and the provider's profile,
 * and fetches their pictures. Both readers start from a default user and overwrite the fields they
 * find, while the picture arrives later through a shared slot.
 */
#include "online/FacebookUser.h"

#include <nlohmann/json.hpp>

#include "online/FacebookManager.h"
#include "online/OnlineJson.h"

using online_json::Read;

FacebookUser FacebookUser::FromJson(const nlohmann::json& row) {
  FacebookUser u;
  // DataRanking passes the "user" value on without checking its type, so a null or a text there
  // becomes a default user.
  if (!row.is_object()) return u;
  Read(row, "userID", u.userID);
  Read(row, "userName", u.userName);
  Read(row, "email", u.email);
  Read(row, "score", u.score);
  Read(row, "maxRound", u.maxRound);
  Read(row, "totalSurvival", u.totalSurvival);
  Read(row, "onlineTotal", u.onlineTotal);
  Read(row, "onlineWinrate", u.onlineWinrate);
  Read(row, "topWeapon", u.topWeapon);
  Read(row, "topCharacter", u.topCharacter);
  Read(row, "positionOnline", u.positionOnline);
  Read(row, "positionSurvival", u.positionSurvival);
  Read(row, "position", u.position);
  Read(row, "avatarURL", u.avatarURL);
  Read(row, "countryCode", u.countryCode);
  return u;
}

std::optional<FacebookUser> FacebookUser::FromProfile(std::string_view text, std::string& error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    error = "the profile reply is not a JSON object";
    return std::nullopt;
  }
  // An object with an "error" key is refused even if it also holds profile fields.
  if (auto e = json.find("error"); e != json.end()) {
    std::string message = "the provider answered with an error";
    // Read leaves the text alone when "message" is missing, so the general wording above remains
    // as the fallback.
    if (e->is_object()) Read(*e, "message", message);
    error = message;
    return std::nullopt;
  }
  FacebookUser u;
  Read(json, "id", u.userID);
  Read(json, "name", u.userName);
  Read(json, "email", u.email);
  if (auto picture = json.find("picture"); picture != json.end() && picture->is_object())
    if (auto data = picture->find("data"); data != picture->end() && data->is_object()) Read(*data, "url", u.avatarURL);
  return u;
}

void FacebookUser::GetAvatarPicture() {
  if (avatarURL.empty() || !FacebookManager::instance) return;
  // The picture lands on whichever copy of the user holds this shared slot.
  auto slot = avatar ? avatar : (avatar = std::make_shared<eng::Image>());
  // The callback owns the slot and replaces the image inside it, so it stays valid if this user is
  // moved or destroyed before the reply. Until then, holders of the slot see an empty image.
  FacebookManager::instance->LoadImgEnumerator(
      avatarURL, [slot](std::shared_ptr<eng::Image> picture) { *slot = std::move(*picture); });
}

void FacebookUser::LoadImgEnumerator(const std::string& url,
                                     std::function<void(std::shared_ptr<eng::Image>)> callback) {
  FacebookManager::DownloadPicture(url, std::move(callback));
}
