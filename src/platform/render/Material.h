#pragma once
#include <string_view>

#include "platform/core/Vec2.h"

namespace eng {

// What game code reaches through a sprite's material: the main texture's offset, which scrolls a
// repeating strip (water, laser beams) through its own box.
class Material {
 public:
  static constexpr std::string_view kMainTex = "_MainTex";

  Vec2 mainTextureOffset;

  // Only "_MainTex" exists; other names are logged and ignored.
  void SetTextureOffset(std::string_view name, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view name) const;
};

}  // namespace eng
