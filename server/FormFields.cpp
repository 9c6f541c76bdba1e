/*
 * Splits a form body into pairs, decodes them and keeps them in a map for lookup by exact name.
 * The first bad pair ends Parse without a result, so a caller never sees part of a form.
 */
#include "FormFields.h"

namespace srv {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Decode(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must exist: "%4" fails as 2 >= 2, while "%41" gives 4 * 16 + 1 = 65, 'A'.
      if (i + 2 >= text.size()) return false;
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

}  // namespace

std::optional<FormFields> FormFields::Parse(std::string_view body, std::string& error) {
  FormFields form;
  size_t start = 0;
  // The last pair sets start to size + 1, which ends the loop; an empty body yields a form without
  // fields.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    std::string name, value;
    // Splitting comes before decoding, so %26 and %3D stay data. A pair without '=' gets an empty
    // value.
    if (!Decode(pair.substr(0, eq), name) || (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value))) {
      error = "bad percent escape in the form";
      return std::nullopt;
    }
    if (name.empty()) {
      error = "a form field without a name";
      return std::nullopt;
    }
    if (!form.fields_.emplace(std::move(name), std::move(value)).second) {
      error = "a form field given twice";
      return std::nullopt;
    }
  }
  return form;
}

const std::string* FormFields::Find(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : &it->second;
}

}  // namespace srv
