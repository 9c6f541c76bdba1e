/*
 * Stores one texture offset under the name kMainTex; reading any other name gives a default Vec2
 * without a log line.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace eng {

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
  if (name != kMainTex) {
    Log::Warn("a material has no texture '{}'", name);
    return;
  }
  mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
  return name == kMainTex ? mainTextureOffset : Vec2{};
}

}  // namespace eng
