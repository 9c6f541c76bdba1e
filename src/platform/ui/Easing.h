#pragma once
#include <optional>
#include <string_view>

namespace eng {

// Easing curves of tweens. A tween that names none is Linear, the default of this toolkit.
enum class Easing { Linear, QuadIn, QuadOut, ElasticInOut };

// Eased progress for p in 0..1; Ease(e, 0) == 0 and Ease(e, 1) == 1. Elastic curves overshoot in between.
float Ease(Easing easing, float p);
// Content names: "linear", "quadIn", "quadOut", "elasticInOut".
std::optional<Easing> EasingByName(std::string_view name);

}  // namespace eng
