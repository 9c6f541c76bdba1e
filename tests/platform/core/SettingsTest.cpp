/*
 * Loads a small JSON file into Settings, replaces one value with a key=value override and reads
 * the results back through typed getters that take a fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Settings.h"

namespace eng {
namespace {

TEST(SettingsTest, FileValuesOverridesAndTypedReads) {
  auto file = std::filesystem::temp_directory_path() / ("settings-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // LoadFile opens it.
  std::ofstream(file) << R"({"remote_config_url": "http://127.0.0.1:1/rc", "ads_enabled": true, "volume": 0.5})";
  Settings s;
  std::string message;
  EXPECT_TRUE(s.LoadFile(file, message));
  EXPECT_TRUE(s.ApplyOverride("volume=0.25"));
  EXPECT_FALSE(s.ApplyOverride("novalue"));
  EXPECT_FALSE(s.ApplyOverride("=x"));
  EXPECT_EQ(s.GetString("remote_config_url"), "http://127.0.0.1:1/rc");
  EXPECT_TRUE(s.GetBool("ads_enabled", false));
  EXPECT_FLOAT_EQ(s.GetFloat("volume", 1), 0.25f);
  EXPECT_EQ(s.GetInt("volume", 7), 7);  // not an integer: default
  EXPECT_EQ(s.GetInt("missing", 3), 3);

  // An unclosed array cannot be parsed; the message must carry the path.
  std::ofstream(file) << "[1, 2";
  Settings broken;
  EXPECT_FALSE(broken.LoadFile(file, message));
  EXPECT_NE(message.find(file.string()), std::string::npos);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace eng
