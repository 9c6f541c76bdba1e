/*
 * Reads address ranges from text and finds the country code of the narrowest range that covers an
 * address. Parse and Lookup both send addresses through ToBytes, so stored prefixes and queries
 * share one 16-byte form that Matches can compare. Load adds only the file reading and puts the
 * file name before Parse's errors.
 */
#include "CountryTable.h"

#include <arpa/inet.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace srv {
namespace {

// IPv4 addresses are kept as IPv4-mapped IPv6 so one table serves both families.
bool ToBytes(const std::string& text, std::array<uint8_t, 16>& out, bool& v4) {
  in_addr a4{};
  if (inet_pton(AF_INET, text.c_str(), &a4) == 1) {
    out = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    std::memcpy(out.data() + 12, &a4, 4);
    v4 = true;
    return true;
  }
  in6_addr a6{};
  if (inet_pton(AF_INET6, text.c_str(), &a6) == 1) {
    std::memcpy(out.data(), &a6, 16);
    v4 = false;
    return true;
  }
  return false;
}

// Needs bits from 0 to 128. At 128 the loop leaves i at 16, and the return on zero bits keeps a[i]
// inside the array.
bool Matches(const std::array<uint8_t, 16>& a, const std::array<uint8_t, 16>& prefix, int bits) {
  int i = 0;
  for (; bits >= 8; bits -= 8, ++i)
    if (a[i] != prefix[i]) return false;
  if (bits == 0) return true;
  // For 12 bits, one whole byte is compared and 4 bits remain, giving the mask 0xf0.
  uint8_t mask = static_cast<uint8_t>(0xff << (8 - bits));
  return (a[i] & mask) == (prefix[i] & mask);
}

bool ValidCode(const std::string& code) {
  if (code.size() != 2) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

}  // namespace

std::optional<CountryTable> CountryTable::Parse(const std::string& text, std::string& error) {
  CountryTable table;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string cidr, code, extra;
    if (!(words >> cidr)) continue;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    if (!(words >> code) || (words >> extra)) return fail("expected \"ADDRESS/BITS CODE\"");
    if (!ValidCode(code)) return fail("expected a two-letter upper-case country code, got \"" + code + "\"");
    size_t slash = cidr.find('/');
    std::string address = cidr.substr(0, slash);
    Range range{{}, 0, code};
    bool v4 = false;
    if (!ToBytes(address, range.prefix, v4)) return fail("\"" + address + "\" is not an IP address");
    int maxBits = v4 ? 32 : 128;
    range.bits = maxBits;
    if (slash != std::string::npos) {
      std::string bits = cidr.substr(slash + 1);
      // The digit and length checks come first, so std::stoi can neither throw nor overflow.
      if (bits.empty() || bits.size() > 3 || bits.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(bits) > maxBits)
        return fail("prefix length must be 0 to " + std::to_string(maxBits));
      range.bits = std::stoi(bits);
    }
    if (v4) range.bits += 96;
    table.ranges_.push_back(std::move(range));
  }
  return table;
}

std::optional<CountryTable> CountryTable::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto table = Parse(text.str(), error);
  if (!table) error = file.string() + ": " + error;
  return table;
}

std::string CountryTable::Lookup(const std::string& address) const {
  std::array<uint8_t, 16> bytes{};
  bool v4 = false;
  if (!ToBytes(address, bytes, v4)) return "";
  const Range* best = nullptr;
  // The strict comparison means that of two equally long matches the earlier line wins.
  for (const Range& r : ranges_)
    if ((!best || r.bits > best->bits) && Matches(bytes, r.prefix, r.bits)) best = &r;
  return best ? best->code : "";
}

}  // namespace srv
