#pragma once
#include "platform/core/Singleton.h"

namespace eng {
class GameObject;
}  // namespace eng

// Makes the rating popup from one of its two layouts. One for the whole app, kept across scenes;
// the screens that ask for a rating make their popup through it.
class RateGameCallColtrol : public eng::Singleton<RateGameCallColtrol> {
 public:
  static constexpr const char* kHorizontal = "ui/RatePopup.json";
  static constexpr const char* kVertical = "ui/RatePopupVertical.json";

  // The popup, hidden, under `parent`: the horizontal layout for index 1, the vertical one otherwise.
  eng::GameObject* CallRate(int index, eng::GameObject* parent);
};
