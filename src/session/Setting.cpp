#include "session/Setting.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"

namespace {
template <typename T>
void Read(const nlohmann::json& data, const std::string& file, const char* name, T& out) {
  if (!data.contains(name)) throw eng::ContentError(file, name, "a value is required");
  try {
    out = data.at(name).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw eng::ContentError(file, name, "a value of another type is expected");
  }
}
}  // namespace

Setting Setting::FromJson(const nlohmann::json& data, const std::string& file) {
  if (!data.is_object()) throw eng::ContentError(file, "", "an object of catalogue settings is expected");
  Setting s;
  Read(data, file, "idCharacterDefault", s.idCharacterDefault);
  Read(data, file, "idWeaponDefault", s.idWeaponDefault);
  Read(data, file, "idWeaponGameplayDefault", s.idWeaponGameplayDefault);
  Read(data, file, "coinDefault", s.coinDefault);
  Read(data, file, "gemDefault", s.gemDefault);
  Read(data, file, "totalWeapon", s.totalWeapon);
  Read(data, file, "totalFirstUnlockWeapon", s.totalFirstUnlockWeapon);
  Read(data, file, "totalEnemyStory", s.totalEnemyStory);
  Read(data, file, "totalWorldMapStory", s.totalWorldMapStory);
  Read(data, file, "listIdCharacter", s.listIdCharacter);
  Read(data, file, "listNameCharacter", s.listNameCharacter);
  Read(data, file, "listIdWeapon", s.listIdWeapon);
  Read(data, file, "listIdWing", s.listIdWing);
  Read(data, file, "listIdPet", s.listIdPet);
  Read(data, file, "listIdAnimationPet", s.listIdAnimationPet);

  // The records are sized from these; a mismatch would index past a list at run time.
  auto& chars = s.listIdCharacter;
  if (std::find(chars.begin(), chars.end(), s.idCharacterDefault) == chars.end())
    throw eng::ContentError(file, "idCharacterDefault", "one of the ids of listIdCharacter");
  if (s.listNameCharacter.size() != chars.size())
    throw eng::ContentError(file, "listNameCharacter", "one display name per entry of listIdCharacter");
  if (s.totalWeapon != static_cast<int>(s.listIdWeapon.size()))
    throw eng::ContentError(file, "totalWeapon", "the length of listIdWeapon");
  if (s.totalFirstUnlockWeapon < 0 || s.totalFirstUnlockWeapon > s.totalWeapon)
    throw eng::ContentError(file, "totalFirstUnlockWeapon", "a count from 0 to totalWeapon");
  if (s.idWeaponDefault < 0 || s.idWeaponDefault >= s.totalWeapon)
    throw eng::ContentError(file, "idWeaponDefault", "a weapon index below totalWeapon");
  if (s.idWeaponGameplayDefault != s.idWeaponDefault + 1)
    throw eng::ContentError(file, "idWeaponGameplayDefault", "idWeaponDefault + 1");
  if (s.listIdAnimationPet.size() != s.listIdPet.size())
    throw eng::ContentError(file, "listIdAnimationPet", "one animation state per entry of listIdPet");
  if (s.totalEnemyStory <= 0) throw eng::ContentError(file, "totalEnemyStory", "a positive level count");
  if (s.totalWorldMapStory <= 0) throw eng::ContentError(file, "totalWorldMapStory", "a positive map count");
  return s;
}

Setting Setting::FromContent(const std::string& relativePath) {
  return FromJson(eng::Content::Json(relativePath), eng::Content::PathOf(relativePath).string());
}
