/*
 * Parses a configuration reply with a streaming reader that gives up at the first unsuitable
 * value. Parse drives ReplyReader, whose callbacks return false to stop the parser and leave the
 * reason in error. The values are handed over only if the whole text passed, so numbers read
 * before a bad member are dropped with the reader.
 */
#include "platform/services/RemoteConfigReply.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Streams the reply and stops at the first thing that is not a member number of the top object,
// so nested or huge structures are never built.
class ReplyReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::map<std::string, double> values;
  std::string error;

  bool null() override { return Refuse("null"); }
  bool boolean(bool) override { return Refuse("true or false"); }
  bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Number(v); }
  bool string(string_t&) override { return Refuse("text"); }
  bool binary(binary_t&) override { return Refuse("binary data"); }
  bool start_object(std::size_t) override {
    // The first object opens the reply; a second one can only be a member's value, as in {"a":
    // {}}, and is refused.
    if (depth_ > 0) return Refuse("an object");
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return Refuse("a list"); }
  // Not reached in practice, as start_array has already stopped the parser.
  bool end_array() override { return false; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    error = "not valid JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  bool Number(double v) {
    // A bare number such as 5 is valid JSON but has no key to be stored under.
    if (depth_ == 0) return Refuse("a number");
    if (!std::isfinite(v)) {
      error = "\"" + key_ + "\" is not a finite number";
      return false;
    }
    // If a key occurs twice, the later number wins.
    values[key_] = v;
    return true;
  }
  bool Refuse(const char* what) {
    // At depth 0 no key has been read, so the message speaks of the reply as a whole; inside the
    // object it names the member, for example "a" is text, not a number.
    error = depth_ == 0 ? std::string("expected an object of numbers, found ") + what
                        : "\"" + key_ + "\" is " + what + ", not a number";
    return false;
  }
  int depth_ = 0;
  std::string key_;
};

}  // namespace

std::optional<std::map<std::string, double>> RemoteConfigReply::Parse(std::string_view text, std::string& error) {
  ReplyReader reader;
  // The last argument makes the parser demand the end of input after the object, so trailing text
  // fails the reply. An empty object passes and gives an empty map.
  bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json, true);
  if (!ok) {
    error = reader.error.empty() ? "not valid JSON" : reader.error;
    return std::nullopt;
  }
  error.clear();
  return std::move(reader.values);
}

}  // namespace eng
