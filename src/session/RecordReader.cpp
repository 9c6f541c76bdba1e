/*
 * Turns text into a JSON object and copies its members into the caller's variables, gathering
 * complaints instead of stopping at the first bad member. ParseObject comes first; a reader is
 * then built on the object, which must outlive it because only a reference is kept. Typed reads
 * look a member up through Member or Array, and complaints about members pass through Problem with
 * their path.
 */
#include "session/RecordReader.h"

#include <limits>

namespace {
// Our records nest four levels at most; a cap keeps hostile text from exhausting the stack.
constexpr int kMaxDepth = 16;
// Not derived from nlohmann's exceptions, so it reaches its own handler and the message can name
// the limit.
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> RecordReader::ParseObject(std::string_view text, const std::string& record,
                                                        std::vector<std::string>& problems) {
  nlohmann::json value;
  try {
    // Returning true keeps each parsed value; throwing abandons the parse partway, before deeper
    // text is read.
    value = nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > kMaxDepth) throw TooDeep{};
      return true;
    });
  } catch (const nlohmann::json::exception& e) {
    problems.push_back(record + ": " + e.what());
    return std::nullopt;
  } catch (const TooDeep&) {
    problems.push_back(record + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
  }
  if (!value.is_object()) {
    problems.push_back(record + ": the text is a JSON " + value.type_name() + ", not an object");
    return std::nullopt;
  }
  return value;
}

const nlohmann::json* RecordReader::Member(const char* name) const {
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json* RecordReader::Array(const char* name) {
  const nlohmann::json* member = Member(name);
  if (member && !member->is_array()) {
    Problem(Where(name), "is not an array");
    return nullptr;
  }
  return member;
}

void RecordReader::Problem(const std::string& where, const char* what) {
  problems_.push_back(where + " " + what);
}

// Non-negative literals parse as unsigned and also satisfy is_number_integer, so the unsigned case
// is tested first. 3000000000 exceeds the int maximum 2147483647 and gives nullopt, as does 2.0,
// which is stored as a float.
std::optional<int> RecordReader::AsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
  } else if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  }
  return std::nullopt;
}

void RecordReader::Int(const char* name, int& out) {
  const nlohmann::json* member = Member(name);
  if (!member) return;
  if (auto v = AsInt(*member))
    out = *v;
  else
    Problem(Where(name), "is not a whole number in range");
}

void RecordReader::Bool(const char* name, bool& out) {
  const nlohmann::json* member = Member(name);
  if (!member) return;
  if (member->is_boolean())
    out = member->get<bool>();
  else
    Problem(Where(name), "is not true or false");
}

void RecordReader::String(const char* name, std::string& out) {
  const nlohmann::json* member = Member(name);
  if (!member) return;
  if (member->is_string())
    out = member->get<std::string>();
  else
    Problem(Where(name), "is not a string");
}

void RecordReader::IntList(const char* name, std::vector<int>& out) {
  const nlohmann::json* array = Array(name);
  if (!array) return;
  // Sized up front so that a bad entry stays 0 and later ones keep their index: [3, "x", 5] gives
  // 3, 0, 5 and one problem at [1]. Earlier contents are dropped, even by an empty array.
  out.assign(array->size(), 0);
  for (size_t i = 0; i < array->size(); ++i) {
    if (auto v = AsInt((*array)[i]))
      out[i] = *v;
    else
      Problem(Where(name) + "[" + std::to_string(i) + "]", "is not a whole number in range");
  }
}
