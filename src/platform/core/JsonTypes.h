#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace eng {

// Content writes a point as [x, y] and a colour as [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB[AA]".
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color& c);

}  // namespace eng
