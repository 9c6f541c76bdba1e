#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One field of a typed analytics record, as text: its name and its value (empty when the field
// was not set). The first field of a record is its event name.
struct TrackerField {
  std::string name;
  std::optional<std::string> text;
};
using TrackerFields = std::vector<TrackerField>;

// An enumeration member's name as sent; a value outside the table is sent as its number, as the
// records' original senders did.
template <typename E, size_t N>
std::string TrackerEnumText(E value, const char* const (&names)[N]) {
  auto index = static_cast<size_t>(value);
  return index < N ? names[index] : std::to_string(static_cast<long long>(value));
}
