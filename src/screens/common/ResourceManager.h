#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "screens/common/StringResourceManager.h"

// Owns the game's text table and offers it to every screen through static lookups. When created it
// loads the base table and then the table of the language: the "language" setting when set, else
// debugIsoCode, else the desktop's language.
class ResourceManager : public eng::Component {
 public:
  std::string debugIsoCode;
  static inline StringResourceManager stringResources;

  // The code the game's texts are in after LoadLanguage.
  static const std::string& isoCode() { return isoCode_; }
  // Loads the tables afresh; throws ContentError when a table is damaged.
  static void LoadLanguage(const std::string& code);
  static std::string ChosenLanguage(const std::string& debugIsoCode = "");

  template <typename... A>
  static std::string GetString(const std::string& key, const A&... args) {
    return stringResources.GetString(key, args...);
  }
  static const std::vector<std::string>& GetStringKeys() { return stringResources.GetStringKeys(); }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override { LoadLanguage(ChosenLanguage(debugIsoCode)); }

 private:
  static inline std::string isoCode_;
};
