#pragma once
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

class Sprite;
class UiGraphic;

// A pressable element. Clicks reach the listeners only while the button is interactable and active.
// Its look follows its state: ColorTint tints the target graphic, SpriteSwap shows the pressed or
// disabled sprite on the target image. The target is the graphic on the same object unless set.
class Button : public Component, public PointerHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<UiGraphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  const Sprite* pressedSprite = nullptr;
  const Sprite* disabledSprite = nullptr;

  // Fields: "interactable", "transition" ("none", "colorTint", "spriteSwap"), "targetGraphic" (an
  // object path), "normalColor", "pressedColor", "disabledColor", "pressedSprite", "disabledSprite".
  // Listeners are added in code.
  void Load(FieldReader& reader) override;
  void OnActivated() override;
  void OnFrame() override;
  void OnDeactivated() override;

  void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void SetInteractable(bool value);
  // Held down with the pointer still over it.
  bool pressed() const { return down_ && inside_; }

  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;

 private:
  UiGraphic* Target() const;
  void RefreshLook();

  std::vector<std::function<void()>> listeners_;
  bool down_ = false;
  bool inside_ = false;
  mutable Ref<UiGraphic> ownGraphic_;  // the graphic on this object, found once for the look each frame
};

}  // namespace eng
