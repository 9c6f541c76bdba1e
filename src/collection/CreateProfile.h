#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class UiImage;
class UiRect;
}  // namespace eng

// The swipe carousel over the fighters: one card per fighter on a strip that slides a page per
// swipe (pointer), per page key, Q/E or shoulder button, or per arrow button; the card in focus is
// larger and opaque, and focusing a card previews that fighter. Our canvas has no masks, so cards
// beyond the window's edges are hidden.
class CreateProfile : public eng::Component {
 public:
  int swipeThrustHold = 30;            // pointer travel, in canvas units, that makes a swipe
  int spaceBetweenProfileImages = 30;  // gap between two pages
  float wide = 220;                    // page width
  float scaleIn = 1;
  float scaleOut = 0.72f;
  std::vector<eng::Ref<eng::GameObject>> introImages;

  int pageCount = 1;
  std::string side = "right";

  // The card in focus.
  int Focused() const { return side == "right" ? pageCount - 1 : pageCount; }
  void ButtonLeft();
  void ButtonRight();
  // Focuses card index and previews that fighter.
  void ButtonSelectCharacter(int index);
  // Focuses card index without previewing (the screen previews it itself).
  void Focus(int index);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  float Page() const { return wide + static_cast<float>(spaceBetweenProfileImages); }
  int Cards() const { return static_cast<int>(introImages.size()); }
  void Earlier();
  void Later();
  void Select(int index);
  void Pointer();
  void Keys();
  void Layout(float dt);

  eng::Ref<eng::GameObject> strip_;
  eng::Ref<eng::UiRect> window_;
  float timer_ = 1;
  float position_ = 0;
  float lastPosition_ = 0;
  float target_ = 0;
  bool armed_ = false;
  float startX_ = 0;
  float drag_ = 0;
  std::vector<eng::UiImage*> images_;
};
