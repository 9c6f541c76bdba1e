#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

// The fields of one URL-encoded form body. Parsing is strict: a bad percent escape or a field given
// twice refuses the whole form, so a request never means two things.
class FormFields {
 public:
  // Empty with `error` set when the body is not a well-formed form.
  static std::optional<FormFields> Parse(std::string_view body, std::string& error);

  bool Has(const std::string& name) const { return fields_.contains(name); }
  const std::string* Find(const std::string& name) const;

 private:
  std::map<std::string, std::string> fields_;
};

}  // namespace srv
