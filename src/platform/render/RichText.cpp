/*
 * Turns marked-up label text into lines of styled runs in one pass from left to right. Parse tries
 * ReadTag at each '<' and pushes or pops a size or colour stack by its answer; other text joins
 * the current line in the style on top of both stacks. The stacks are separate, so size and colour
 * tags may close in either order. Plain runs the same parse and keeps only the characters.
 */
#include "platform/render/RichText.h"

#include <algorithm>

namespace eng {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TagKind { None, OpenSize, CloseSize, OpenColor, CloseColor };

struct Tag {
  TagKind kind = TagKind::None;
  size_t length = 0;
  int size = 0;
  Color color;
};

// A well-formed tag at the start of s, or kind None.
Tag ReadTag(std::string_view s) {
  if (s.starts_with("</size>")) return {TagKind::CloseSize, 7, 0, {}};
  if (s.starts_with("</color>")) return {TagKind::CloseColor, 8, 0, {}};
  if (s.starts_with("<size=")) {
    size_t i = 6;
    // Capped at each digit, so a long number cannot overflow yet is still read to its end: 9999999
    // stops at 1000000 and is then clamped to 256.
    long value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = std::min(value * 10 + (s[i++] - '0'), 1000000L);
    if (i == 6 || i >= s.size() || s[i] != '>') return {};
    int size = static_cast<int>(std::clamp<long>(value, RichText::kMinSize, RichText::kMaxSize));
    return {TagKind::OpenSize, i + 1, size, {}};
  }
  if (s.starts_with("<color=#")) {
    size_t i = 8;
    uint32_t value = 0;
    while (i < s.size() && HexDigit(s[i]) >= 0 && i < 8 + 8) value = value * 16 + HexDigit(s[i++]);
    // The loop stops after eight digits, so a ninth sits where '>' must be and the tag is refused.
    size_t digits = i - 8;
    if ((digits != 6 && digits != 8) || i >= s.size() || s[i] != '>') return {};
    float alpha = 1;
    if (digits == 8) {
      // #FF000080 gives alpha 128/255, and the shift leaves FF0000 as the colour.
      alpha = (value & 255) / 255.0f;
      value >>= 8;
    }
    return {TagKind::OpenColor, i + 1, 0, Color::Hex(value, alpha)};
  }
  return {};
}

}  // namespace

std::vector<RichLine> RichText::Parse(std::string_view text, int baseSize, Color baseColor) {
  std::vector<RichLine> lines;
  Parse(text, baseSize, baseColor, lines);
  return lines;
}

void RichText::Parse(std::string_view text, int baseSize, Color baseColor, std::vector<RichLine>& lines) {
  // The open tags' stacks, bounded by kMaxDepth.
  int sizeStack[kMaxDepth + 1] = {std::clamp(baseSize, kMinSize, kMaxSize)};
  Color colorStack[kMaxDepth + 1] = {baseColor};
  // Slot 0 is the base style; closing tags never pop it, so both stacks always have a top.
  size_t sizeDepth = 1, colorDepth = 1;
  // Lines and runs are overwritten in place; what the last text had beyond this one's is cut at the end.
  size_t lineCount = 0, runCount = 0;
  auto startLine = [&] {
    // Cut while runCount still counts the line being left; the reset below would lose that number.
    if (lineCount > 0) lines[lineCount - 1].runs.resize(runCount);
    if (lineCount == lines.size()) lines.emplace_back();
    lines[lineCount++].size = sizeStack[sizeDepth - 1];
    runCount = 0;
  };
  auto append = [&](std::string_view piece) {
    auto& runs = lines[lineCount - 1].runs;
    int size = sizeStack[sizeDepth - 1];
    Color color = colorStack[colorDepth - 1];
    // Pieces in one style join: "a<b" arrives as "a" and "<b" but gives a single run.
    if (runCount > 0 && runs[runCount - 1].size == size && runs[runCount - 1].color == color) {
      runs[runCount - 1].text.append(piece);
      return;
    }
    if (runCount == runs.size()) runs.emplace_back();
    RichRun& run = runs[runCount++];
    run.text.assign(piece);
    run.size = size;
    run.color = color;
  };
  // Even empty text gets one line, and append relies on a line being there.
  startLine();
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      startLine();
      ++i;
      continue;
    }
    // Dropped, so "\r\n" makes one break.
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c == '<') {
      Tag tag = ReadTag(text.substr(i));
      bool used = true;
      switch (tag.kind) {
        case TagKind::OpenSize:
          used = sizeDepth <= kMaxDepth;
          if (used) sizeStack[sizeDepth++] = tag.size;
          break;
        case TagKind::CloseSize:
          used = sizeDepth > 1;
          if (used) --sizeDepth;
          break;
        case TagKind::OpenColor:
          used = colorDepth <= kMaxDepth;
          // Markup colours keep the label's own transparency, so fading a label fades them too.
          if (used) colorStack[colorDepth++] = tag.color.WithAlpha(tag.color.a * baseColor.a);
          break;
        case TagKind::CloseColor:
          used = colorDepth > 1;
          if (used) --colorDepth;
          break;
        case TagKind::None:
          used = false;
          break;
      }
      // A refused tag falls through to plain text. The search there starts at i + 1, past this
      // '<', so the character is shown and the loop moves on.
      if (used) {
        i += tag.length;
        continue;
      }
    }
    // Plain text up to the next character that may change the style.
    size_t end = text.find_first_of("<\n\r", i + 1);
    if (end == std::string_view::npos) end = text.size();
    append(text.substr(i, end - i));
    i = end;
  }
  lines[lineCount - 1].runs.resize(runCount);
  lines.resize(lineCount);
}

std::string RichText::Plain(std::string_view text) {
  std::string out;
  bool first = true;
  // Neither size nor colour reaches the result, so the base values passed here do not matter.
  for (const RichLine& line : Parse(text, kMinSize, {})) {
    if (!first) out += '\n';
    first = false;
    for (const RichRun& run : line.runs) out += run.text;
  }
  return out;
}

}  // namespace eng
