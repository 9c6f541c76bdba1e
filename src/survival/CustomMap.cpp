#include "survival/CustomMap.h"

#include <algorithm>
#include <charconv>

#include "platform/core/ContentError.h"

namespace {

// A plain decimal count: digits only, no sign, no spaces inside, small enough for an int.
bool ReadCount(std::string_view s, int& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int CustomMap::CountPerLevel() const {
  int levels = numberAI * (numberAI + 1) / 2;
  return levels > 0 ? SumAttackRound / levels : 0;
}

std::vector<CustomMap> CustomMap::ParseTable(std::string_view text, const std::string& file) {
  std::vector<CustomMap> rows;
  // The table ends with or without a final line feed; a Windows line end is accepted too.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  int line = 0;
  size_t start = 0;
  while (start <= text.size()) {
    ++line;
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view row = text.substr(start, end - start);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    size_t comma = row.find(',');
    CustomMap r;
    if (comma == std::string_view::npos || !ReadCount(row.substr(0, comma), r.numberAI) ||
        !ReadCount(row.substr(comma + 1), r.SumAttackRound))
      throw eng::ContentError(file, "line " + std::to_string(line),
                              "two whole numbers, not negative, separated by a comma (levels,strength)");
    // Levels past the enemy templates would have nothing to spawn; 10 is the highest (the second boss).
    if (r.numberAI > 10) throw eng::ContentError(file, "line " + std::to_string(line), "at most 10 enemy levels");
    rows.push_back(r);
    start = end + 1;
  }
  return rows;
}

const CustomMap& CustomMap::ForRound(const std::vector<CustomMap>& table, int round) {
  int row = std::clamp(round, 1, static_cast<int>(table.size()));
  return table[row - 1];
}
