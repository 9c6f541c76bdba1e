// Labels rewrite the size tags of texts that may come from outside (player names) before the
// renderer parses them. The rewrite must never fail, and must leave text without "<size=" alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/RichText.h"
#include "platform/ui/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  float scale = 0.25f + data[0] / 64.0f;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string scaled = eng::Label::ScaleSizeTags(text, scale);
  if (text.find("<size=") == std::string_view::npos && scaled != text) std::abort();
  eng::RichText::Parse(scaled, 30, {});
  return 0;
}
