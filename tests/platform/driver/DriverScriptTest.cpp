/*
 * Parses driver scripts held in strings and checks the outcome: a list of commands with their
 * kind, arguments and line number, or an error that names the file and line. One test walks
 * through a valid script command by command. The other runs a table of faulty scripts, where one
 * bad line must leave the whole result without commands.
 */
#include <gtest/gtest.h>

#include "platform/driver/DriverScript.h"

namespace eng {
namespace {

using K = DriverCommand::Kind;

TEST(DriverScriptTest, ReadsEveryCommandWithItsLine) {
  DriverScript::Result r = DriverScript::Parse(R"(# a comment
wait 1.5

press Left Joystick
tap -200 40.5
tap world 3 -1
  stick right 0.5 -1 2
key space
screenshot shots/menu.png
expect-scene Menu1
expect-active "Perso 2"
expect-text "Button Play Caption" X<size=45>2</size> REWARD
expect-text Count "30/30  "
expect-text Name "say \"hi\" \\ there"
quit)",
                                               "flow.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 13u);
  const auto& c = r.commands;
  EXPECT_EQ(c[0].kind, K::Wait);
  EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, K::Press);
  EXPECT_EQ(c[1].name, "Left Joystick");
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, K::Tap);
  EXPECT_EQ(c[2].point, Vec2(-200, 40.5f));
  EXPECT_EQ(c[3].kind, K::TapWorld);
  EXPECT_EQ(c[3].point, Vec2(3, -1));
  EXPECT_EQ(c[4].kind, K::Stick);
  EXPECT_TRUE(c[4].rightStick);
  EXPECT_EQ(c[4].point, Vec2(0.5f, -1));
  EXPECT_FLOAT_EQ(c[4].seconds, 2);
  EXPECT_EQ(c[5].name, "space");
  EXPECT_EQ(c[6].name, "shots/menu.png");
  EXPECT_EQ(c[7].name, "Menu1");
  EXPECT_EQ(c[8].name, "Perso 2");
  EXPECT_EQ(c[9].name, "Button Play Caption");
  // Unquoted text runs to the end of the line, spaces included. Quotes are needed to keep trailing
  // blanks, as in the next check, and inside them a backslash escapes a quote or another
  // backslash.
  EXPECT_EQ(c[9].text, "X<size=45>2</size> REWARD");
  EXPECT_EQ(c[10].text, "30/30  ");
  EXPECT_EQ(c[11].text, "say \"hi\" \\ there");
  EXPECT_EQ(c[12].kind, K::Quit);
  EXPECT_EQ(c[12].line, 15);
}

TEST(DriverScriptTest, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Some rows look acceptable at first sight: "nan" is refused although common number parsers take
  // it, and a backslash after ".." counts as leaving the directory just as a slash does.
  const Case cases[] = {
      {"wait 1\nprss Play", "bad.txt:2: unknown command 'prss'"},
      {"wait soon", "bad.txt:1: expected a number for the seconds, not 'soon'"},
      {"wait 1x", "bad.txt:1: expected a number for the seconds, not '1x'"},
      {"wait nan", "bad.txt:1: expected a number for the seconds, not 'nan'"},
      {"wait -1", "bad.txt:1: cannot wait a negative time"},
      {"wait 1 2", "bad.txt:1: too many arguments for wait"},
      {"\n\npress", "bad.txt:3: expected an object name"},
      {"tap 10", "bad.txt:1: expected a number for Y"},
      {"stick up 0 1 1", "bad.txt:1: expected left or right after stick"},
      {"stick left 0 1", "bad.txt:1: expected a number for the seconds"},
      {"expect-text \"Open quote", "bad.txt:1: a quote is not closed"},
      {"expect-text Label", "bad.txt:1: expected the text"},
      {"expect-text Label \"a\" b", "bad.txt:1: nothing may follow the quoted the text"},
      {"screenshot /etc/passwd.png", "bad.txt:1: a screenshot goes to a relative .png path"},
      {"screenshot ../up.png", "bad.txt:1: a screenshot goes to a relative .png path"},
      {"screenshot notes.txt", "bad.txt:1: a screenshot goes to a relative .png path"},
      {"screenshot ..\\x.png", "bad.txt:1: a screenshot goes to a relative .png path"},
      {"key space\nkey nosuchkey", "bad.txt:2: no key named 'nosuchkey'"},
      {"quit now", "bad.txt:1: too many arguments for quit"},
  };
  for (const Case& c : cases) {
    DriverScript::Result r = DriverScript::Parse(c.script, "bad.txt");
    // Searching backwards from position 0 can only match at the start, so this tests a prefix; a
    // row may give just the beginning of the message.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.script << " -> " << r.error;
    // Valid lines before the fault are dropped too, such as the "wait 1" in the first row.
    EXPECT_TRUE(r.commands.empty());
  }
  // An unreadable file is reported through the same error field, with the path but no line number.
  EXPECT_EQ(DriverScript::Load("/nonexistent/flow.txt").error, "/nonexistent/flow.txt: cannot read the script");
}

}  // namespace
}  // namespace eng
