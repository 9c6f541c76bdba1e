#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Catalogue settings given with the app (content/settings.json); the saved records are sized and
// filled from them.
struct Setting {
  std::string idCharacterDefault;
  int idWeaponDefault = 0;
  int idWeaponGameplayDefault = 1;
  int coinDefault = 0;
  int gemDefault = 0;
  int totalWeapon = 0;
  int totalFirstUnlockWeapon = 0;
  int totalEnemyStory = 10;
  int totalWorldMapStory = 0;
  std::vector<std::string> listIdCharacter;
  std::vector<std::string> listNameCharacter;  // display names, by the position of listIdCharacter
  std::vector<std::string> listIdWeapon;       // display names, also sent as analytics values
  std::vector<std::string> listIdWing;
  std::vector<std::string> listIdPet;
  std::vector<std::string> listIdAnimationPet;  // per pet, the animation state it plays

  // Throws ContentError naming the file and member when the data does not fit.
  static Setting FromJson(const nlohmann::json& data, const std::string& file);
  static Setting FromContent(const std::string& relativePath = "settings.json");
};
