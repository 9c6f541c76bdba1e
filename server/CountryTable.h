#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace srv {

// Address ranges to country codes, one "CIDR CODE" line each ("#" starts a comment), read from a
// text file. The longest matching range wins; an address no range covers has the empty code.
class CountryTable {
 public:
  // Empty with `error` naming the line when the text is malformed.
  static std::optional<CountryTable> Parse(const std::string& text, std::string& error);
  static std::optional<CountryTable> Load(const std::filesystem::path& file, std::string& error);

  // `address` as the socket reports it ("127.0.0.1", "::1", "::ffff:10.0.0.1").
  std::string Lookup(const std::string& address) const;

 private:
  struct Range {
    std::array<uint8_t, 16> prefix;
    int bits;
    std::string code;
  };
  std::vector<Range> ranges_;
};

}  // namespace srv
