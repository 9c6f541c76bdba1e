#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A missing or malformed content file; start-up stops with this message, which names the file,
// the place inside it and what was expected.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& where, const std::string& expected)
      : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + expected) {}
};

}  // namespace eng
