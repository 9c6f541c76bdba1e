#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace eng {
class GameObject;
}

// A fighter's outline: a rim in its side's colour (blue for player 1, red for player 2) behind every
// body part, the parts named "Outline" under the fighter's root. Two fighters in the same skin still
// tell apart at a glance. The round set-up applies the selection screen's option and colour to it.
class FighterOutline : public eng::Component {
 public:
  static constexpr eng::Color kBlack{0, 0, 0, 1};
  static constexpr eng::Color kWhite{1, 1, 1, 1};

  // Off destroys the outline parts for the round; on over a black fighter draws them white, which a
  // dark rim would not show against.
  void Apply(bool on, eng::Color fighterColour);
  std::vector<eng::GameObject*> Parts() const;
};
