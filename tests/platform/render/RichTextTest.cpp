/*
 * Checks how marked-up label text is split into lines and runs, each run with its own size and
 * colour. Describe turns a parse into one compact string, so a table of inputs and expected
 * strings covers most rules, and each input is parsed both into a new result and into storage
 * reused from the case before. Further tests cover the nesting limit, transparency and stripping
 * markup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RichText.h"

namespace eng {

namespace {

// A parse written compactly: runs as "text@size#RRGGBB", lines split by '|'.
std::string Describe(const std::vector<RichLine>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line without runs adds only its separator, so "win\r\n" ends in " | ", while no lines and
    // a single empty line both give "".
    if (i) out += " | ";
    for (size_t k = 0; k < lines[i].runs.size(); ++k) {
      const RichRun& r = lines[i].runs[k];
      if (k) out += ' ';
      char color[8];
      // Adding 0.5 rounds each channel to the nearest byte. Alpha is not printed, so #00FF0080 is
      // expected as 00FF00.
      std::snprintf(color, sizeof color, "%02X%02X%02X", static_cast<int>(r.color.r * 255 + 0.5f),
                    static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
      out += "[" + r.text + "]@" + std::to_string(r.size) + "#" + color;
    }
  }
  return out;
}

struct Case {
  const char* input;
  const char* expected;
};

}  // namespace

TEST(RichText, ParsesSizesColoursLinesAndLeavesTheRestAsText) {
  const Case cases[] = {
      {"plain", "[plain]@20#FFFFFF"},
      {"X<size=45>2</size> REWARD", "[X]@20#FFFFFF [2]@45#FFFFFF [ REWARD]@20#FFFFFF"},
      {"<color=#FF0000>red</color> and <color=#00FF0080>green</color>",
       "[red]@20#FF0000 [ and ]@20#FFFFFF [green]@20#00FF00"},
      {"<size=30><color=#0000FF>both</color> size</size>", "[both]@30#0000FF [ size]@30#FFFFFF"},
      {"a\nb", "[a]@20#FFFFFF | [b]@20#FFFFFF"},
      {"<size=40>a\nb</size>\n", "[a]@40#FFFFFF | [b]@40#FFFFFF | "},
      {"win\r\n", "[win]@20#FFFFFF | "},
      // Not tags: shown as they stand.
      {"<b>bold</b>", "[<b>bold</b>]@20#FFFFFF"},
      {"<size=>x", "[<size=>x]@20#FFFFFF"},
      {"<size=12x>", "[<size=12x>]@20#FFFFFF"},
      {"<color=#12345>x", "[<color=#12345>x]@20#FFFFFF"},
      {"<color=red>x", "[<color=red>x]@20#FFFFFF"},
      {"a < b > c", "[a < b > c]@20#FFFFFF"},
      {"</size>x</color>", "[</size>x</color>]@20#FFFFFF"},
      {"<size=5", "[<size=5]@20#FFFFFF"},
      // Sizes are clamped, so a name from the server cannot ask for a giant font.
      {"<size=99999999>x</size>", "[x]@256#FFFFFF"},
      {"<size=0>x</size>", "[x]@4#FFFFFF"},
      {"", ""},
  };
  std::vector<RichLine> refilled;  // one storage for every case in turn, as a kept layout reuses it
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(RichText::Parse(c.input, 20, {1, 1, 1, 1})), c.expected) << c.input;
    // The storage still holds the previous case's lines, so anything not cleared would show up
    // here.
    RichText::Parse(c.input, 20, {1, 1, 1, 1}, refilled);
    EXPECT_EQ(Describe(refilled), c.expected) << "refilled: " << c.input;
  }
}

TEST(RichText, NestingIsBoundedAndExtraTagsShowAsText) {
  std::string deep;
  // Three tags more than the limit: the first kMaxDepth take effect and the last three stay in the
  // text before the x.
  for (int i = 0; i < RichText::kMaxDepth + 3; ++i) deep += "<size=10>";
  deep += "x";
  auto lines = RichText::Parse(deep, 20, {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].runs.back().text, "<size=10><size=10><size=10>x");
}

TEST(RichText, MarkupColoursKeepTheLabelsTransparency) {
  auto lines = RichText::Parse("<color=#FF000080>x</color>", 20, {1, 1, 1, 0.5f});
  // The markup's alpha multiplies the label's: 0x80 is 128/255, about 0.5, and 0.5 times 0.5 is
  // 0.25.
  EXPECT_NEAR(lines[0].runs[0].color.a, 0.25f, 0.01f);
}

TEST(RichText, PlainDropsOnlyTheMarkup) {
  EXPECT_EQ(RichText::Plain("X<size=45>2</size> <b>REWARD</b>\nok"), "X2 <b>REWARD</b>\nok");
}

}  // namespace eng
