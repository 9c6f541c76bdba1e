/*
 * Picks the language and fills the shared text table in two layers, the base table first and the
 * language's over it.
 */
#include "screens/common/ResourceManager.h"

#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

void ResourceManager::Load(eng::FieldReader& fields) {
  fields.Read("debugIsoCode", debugIsoCode);
}

std::string ResourceManager::ChosenLanguage(const std::string& debugIsoCode) {
  std::string setting = eng::Settings::Main().GetString("language");
  if (!setting.empty()) return setting;
  if (!debugIsoCode.empty()) return debugIsoCode;
  return StringResourceManager::GetISOCodeFromSystemLanguage();
}

void ResourceManager::LoadLanguage(const std::string& code) {
  // Both loads go into a local table that replaces the shared one only at the end, so a damaged
  // file leaves the previous texts in use.
  StringResourceManager table;
  if (!table.LoadStrings("", true))
    throw eng::ContentError("Strings/strings.xml", "", "the base text table, which every language falls back on");
  isoCode_ = "en";
  if (!code.empty() && code != "en") {
    // Loading over the base table means that a key the language lacks keeps its English text.
    if (table.LoadStrings(code, true))
      isoCode_ = code;
    else
      eng::Log::Info("no text table for the language '{}': the texts stay in English", code);
  }
  stringResources = std::move(table);
}
