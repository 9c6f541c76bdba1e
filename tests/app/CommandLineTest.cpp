#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace skirmora {
namespace {

TEST(CommandLineTest, ParsesOptionsAndSubCommands) {
  auto cl = CommandLine::Parse({"--headless", "--seed", "42", "--data-dir", "/tmp/d", "--set", "a=b=c", "--set",
                                "x=", "--scene", "gallery", "--frames", "10", "--screenshot", "s.png"});
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(*cl.seed, 42u);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.settings, (std::vector<std::string>{"a=b=c", "x="}));
  EXPECT_EQ(cl.scene, "gallery");
  EXPECT_EQ(*cl.frames, 10);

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
  for (const auto& args : bad) EXPECT_NE(CommandLine::Parse(args).error, "") << args[0];
}

}  // namespace
}  // namespace skirmora
