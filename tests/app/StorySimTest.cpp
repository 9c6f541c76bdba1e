/*
 * Checks the story simulation's option parser on argument lists alone, without playing a campaign.
 * A good list yields options; a bad one leaves them empty and gives a message saying what was
 * wrong.
 */
#include <gtest/gtest.h>

#include "app/StorySim.h"

namespace {

TEST(StorySimTest, ParsesTheCampaignFlagsAndRejectsTheRestWithAMessage) {
  StorySimParse ok = ParseStorySimOptions({"--mode", "story", "--p1", "9", "--seed", "7", "--data-dir", "/tmp/x"});
  // Asserted because the options are dereferenced next.
  ASSERT_TRUE(ok.options) << ok.error;
  EXPECT_EQ(ok.options->p1Level, 9);
  EXPECT_EQ(ok.options->seed, 7u);
  EXPECT_EQ(ok.options->dataDir, "/tmp/x");
  // --mode story is recognised wherever it stands in the list.
  EXPECT_TRUE(IsStorySim({"--p1", "1", "--mode", "story"}));
  EXPECT_FALSE(IsStorySim({"--matches", "3", "--p1", "1", "--p2", "2"}));

  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case bad[] = {
      {{"--mode", "story"}, "needs --p1"},
      {{"--mode", "story", "--p1", "0"}, "from 1 to 9"},
      {{"--mode", "story", "--p1", "9x"}, "from 1 to 9"},
      {{"--mode", "story", "--p1", "3", "--seed"}, "needs a value"},
      {{"--mode", "story", "--p1", "3", "--seed", "-1"}, "whole number"},
      {{"--mode", "story", "--p1", "3", "--matches", "4"}, "unknown option '--matches'"},
      {{"--mode", "quickplay", "--p1", "3"}, "must be story"},
  };
  // Both halves count: no options, and a message that names the cause.
  for (const Case& c : bad) {
    StorySimParse p = ParseStorySimOptions(c.args);
    EXPECT_FALSE(p.options);
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
  }
}

}  // namespace
