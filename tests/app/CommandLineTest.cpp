/*
 * Hands argument lists straight to CommandLine::Parse, without starting the game, and checks the
 * value that comes back. A refusal is a non-empty error; something merely doubtful is a warning
 * beside an empty error. The cases run from plain flags through the store sub-command to --set
 * pairs, where known keys get the same checks as flags do.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace skirmora {
namespace {

TEST(CommandLineTest, ParsesOptionsAndSubCommands) {
  // The URL holds a second '=' and ads_app_key= has nothing after its own: both must come through
  // whole, in the order given and without a warning.
  auto cl = CommandLine::Parse({"--headless", "--seed", "42", "--data-dir", "/tmp/d", "--set",
                                "remote_config_url=http://127.0.0.1:9/rc?a=b", "--set", "ads_app_key=", "--scene",
                                "gallery", "--frames", "10", "--screenshot", "s.png"});
  // Asserted, not expected, because seed and frames are dereferenced below.
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(*cl.seed, 42u);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.settings, (std::vector<std::string>{"remote_config_url=http://127.0.0.1:9/rc?a=b", "ads_app_key="}));
  EXPECT_TRUE(cl.warnings.empty());
  EXPECT_EQ(cl.scene, "gallery");
  EXPECT_EQ(*cl.frames, 10);

  // --data-dir is taken out even behind the sub-command's words, so rest keeps just what store has
  // to read.
  auto store = CommandLine::Parse({"store", "set", "coin", "int", "5", "--data-dir", "/tmp/d"});
  ASSERT_EQ(store.error, "");
  EXPECT_EQ(store.command, CommandLine::Command::Store);
  EXPECT_EQ(store.rest, (std::vector<std::string>{"set", "coin", "int", "5"}));
  EXPECT_EQ(store.dataDir, "/tmp/d");
  // A value may start with a minus.
  auto negative = CommandLine::Parse({"store", "set", "coin", "int", "-5"});
  ASSERT_EQ(negative.error, "");
  EXPECT_EQ(negative.rest, (std::vector<std::string>{"set", "coin", "int", "-5"}));
}

TEST(CommandLineTest, RejectsBadFlagsAndValuesWithAMessage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},          {"--seed"},           {"--seed", "-1"}, {"--seed", "12x"},  {"--frames", "0"},
      {"--frames", "many"}, {"--set", "novalue"}, {"--set", "=v"},  {"--data-dir", ""}, {"store"},
      {"--scene"},
  };
  // The failure message prints args[0], so a row must hold at least one argument.
  for (const auto& args : bad) EXPECT_NE(CommandLine::Parse(args).error, "") << args[0];
}

TEST(CommandLineTest, SetValuesOfKnownKeysAreCheckedAsTheFlagsAre) {
  EXPECT_EQ(CommandLine::Parse({"--set", "seed=abc"}).error,
            "--set seed needs a whole number from 0 to 18446744073709551615");
  EXPECT_EQ(CommandLine::Parse({"--seed", "abc"}).error, "--seed needs a whole number from 0 to 18446744073709551615");
  EXPECT_EQ(CommandLine::Parse({"--set", "data_dir="}).error, "--set data_dir needs a folder");
  const std::vector<std::string> bad = {"offline=maybe", "ads_show_fail=", "ads_video_seconds=-1",
                                        "ads_auto_close_seconds=inf", "seed=-3"};
  for (const std::string& set : bad) EXPECT_NE(CommandLine::Parse({"--set", set}).error, "") << set;
  // The seed here is 2^64 - 1, the largest value the message above allows.
  const std::vector<std::string> good = {"offline=true", "ads_rewarded_skip=0", "ads_video_seconds=2.5",
                                         "seed=18446744073709551615", "safe_area_insets=10,0,10,0"};
  for (const std::string& set : good) EXPECT_EQ(CommandLine::Parse({"--set", set}).error, "") << set;

  // A misspelt key is no error: parsing succeeds, with one warning that names the key.
  auto unknown = CommandLine::Parse({"--set", "ofline=true"});
  EXPECT_EQ(unknown.error, "");
  ASSERT_EQ(unknown.warnings.size(), 1u);
  EXPECT_NE(unknown.warnings[0].find("ofline"), std::string::npos);
}

}  // namespace
}  // namespace skirmora
