/*
 * Builds a Setting from the catalogue JSON, or throws ContentError at the first member that does
 * not fit. FromContent loads the data and hands it to FromJson, which reads the members through
 * the helpers for type and range and then compares them with each other. Those cross checks come
 * last because they need both sides already read.
 */
#include "session/Setting.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"

namespace {
// Records and lists are sized from these numbers: far above what a catalogue holds, still small
// enough that nothing allocates absurdly or overflows.
constexpr int kMaxCount = 1000;
// Fits an int, whose maximum is 2147483647, with room to add a second amount of the same size.
constexpr int kMaxCurrency = 1'000'000'000;

// Serves strings and lists; numbers go through ReadInt, since get<int> would quietly turn 2.5 into
// 2.
template <typename T>
void Read(const nlohmann::json& data, const std::string& file, const char* name, T& out) {
  if (!data.contains(name)) throw eng::ContentError(file, name, "a value is required");
  try {
    out = data.at(name).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw eng::ContentError(file, name, "a value of another type is expected");
  }
}

// A whole number in [min, max]; a fraction or a number out of range is refused with the value found
// rather than converted.
void ReadInt(const nlohmann::json& data, const std::string& file, const char* name, int& out, int min, int max) {
  if (!data.contains(name)) throw eng::ContentError(file, name, "a value is required");
  const nlohmann::json& v = data.at(name);
  long long value = 0;
  bool whole = false;
  if (v.is_number_unsigned()) {
    // Compared as unsigned before narrowing, so a huge value cannot wrap into range. max must not
    // be negative, or its cast would become enormous. With a max of 1000, 1001 leaves whole false
    // and value 0.
    whole = v.get<unsigned long long>() <= static_cast<unsigned long long>(max);
    value = whole ? static_cast<long long>(v.get<unsigned long long>()) : 0;
  } else if (v.is_number_integer()) {
    // In parsed text only negative numbers get here; -1 with a min of 0 is whole but fails the
    // range test below.
    value = v.get<long long>();
    whole = true;
  }
  if (!whole || value < min || value > max)
    throw eng::ContentError(file, name,
                            "a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                                v.dump());
  out = static_cast<int>(value);
}

// A min of 0 allows an empty list, yet the member itself must still be present.
void ReadList(const nlohmann::json& data, const std::string& file, const char* name, std::vector<std::string>& out,
              size_t min) {
  Read(data, file, name, out);
  if (out.size() < min || out.size() > kMaxCount)
    throw eng::ContentError(file, name,
                            "a list of " + std::to_string(min) + " to " + std::to_string(kMaxCount) + " names, not " +
                                std::to_string(out.size()));
}
}  // namespace

Setting Setting::FromJson(const nlohmann::json& data, const std::string& file) {
  if (!data.is_object()) throw eng::ContentError(file, "", "an object of catalogue settings is expected");
  Setting s;
  Read(data, file, "idCharacterDefault", s.idCharacterDefault);
  ReadInt(data, file, "idWeaponDefault", s.idWeaponDefault, 0, kMaxCount);
  ReadInt(data, file, "idWeaponGameplayDefault", s.idWeaponGameplayDefault, 1, kMaxCount);
  ReadInt(data, file, "coinDefault", s.coinDefault, 0, kMaxCurrency);
  ReadInt(data, file, "gemDefault", s.gemDefault, 0, kMaxCurrency);
  ReadInt(data, file, "totalWeapon", s.totalWeapon, 1, kMaxCount);
  ReadInt(data, file, "totalFirstUnlockWeapon", s.totalFirstUnlockWeapon, 0, kMaxCount);
  // The story's numbering counts ten levels a map; a hundred of either is plenty.
  ReadInt(data, file, "totalEnemyStory", s.totalEnemyStory, 1, 100);
  ReadInt(data, file, "totalWorldMapStory", s.totalWorldMapStory, 1, 100);
  ReadList(data, file, "listIdCharacter", s.listIdCharacter, 1);
  ReadList(data, file, "listNameCharacter", s.listNameCharacter, 1);
  ReadList(data, file, "listIdWeapon", s.listIdWeapon, 1);
  ReadList(data, file, "listIdWing", s.listIdWing, 0);
  ReadList(data, file, "listIdPet", s.listIdPet, 0);
  ReadList(data, file, "listIdAnimationPet", s.listIdAnimationPet, 0);

  // The records are sized from these; a mismatch would index past a list at run time.
  auto& chars = s.listIdCharacter;
  if (std::find(chars.begin(), chars.end(), s.idCharacterDefault) == chars.end())
    throw eng::ContentError(file, "idCharacterDefault", "one of the ids of listIdCharacter");
  if (s.listNameCharacter.size() != chars.size())
    throw eng::ContentError(file, "listNameCharacter", "one display name per entry of listIdCharacter");
  // With 12 names totalWeapon must be exactly 12. The next two checks use it as their upper limit,
  // so it is tied to the list first.
  if (s.totalWeapon != static_cast<int>(s.listIdWeapon.size()))
    throw eng::ContentError(file, "totalWeapon", "the length of listIdWeapon");
  if (s.totalFirstUnlockWeapon < 0 || s.totalFirstUnlockWeapon > s.totalWeapon)
    throw eng::ContentError(file, "totalFirstUnlockWeapon", "a count from 0 to totalWeapon");
  // totalWeapon is at least 1 by now, so index 0 passes; with 12 weapons the last valid index is
  // 11.
  if (s.idWeaponDefault < 0 || s.idWeaponDefault >= s.totalWeapon)
    throw eng::ContentError(file, "idWeaponDefault", "a weapon index below totalWeapon");
  // The gameplay number runs one above the index: an idWeaponDefault of 0 requires 1 here.
  if (s.idWeaponGameplayDefault != s.idWeaponDefault + 1)
    throw eng::ContentError(file, "idWeaponGameplayDefault", "idWeaponDefault + 1");
  if (s.listIdAnimationPet.size() != s.listIdPet.size())
    throw eng::ContentError(file, "listIdAnimationPet", "one animation state per entry of listIdPet");
  return s;
}

// The resolved path goes along so that an error can name the file that was read.
Setting Setting::FromContent(const std::string& relativePath) {
  return FromJson(eng::Content::Json(relativePath), eng::Content::PathOf(relativePath).string());
}
