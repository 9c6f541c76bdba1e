#pragma once
#include <string>
#include <string_view>
#include <vector>

// One row of the wave table: the wave brings enemies of levels 1 to `numberAI`, as many of each
// as the wave's strength `SumAttackRound` allows.
struct CustomMap {
  int numberAI = 0;
  int SumAttackRound = 0;

  // Enemies of each level: the strength shared over levels weighted 1, 2, ... numberAI.
  int CountPerLevel() const;

  // Rows "numberAI,SumAttackRound", one per line; blank lines between rows are not allowed.
  // Throws ContentError naming `file` and the line of the first bad row.
  static std::vector<CustomMap> ParseTable(std::string_view text, const std::string& file);
  // Round r (from 1) uses row r; rounds past the end reuse the last row. The table is not empty.
  static const CustomMap& ForRound(const std::vector<CustomMap>& table, int round);
};
