/*
 * Turns pointer events into a pressed state, a matching look and click callbacks. The handlers
 * only set down_ and inside_, and RefreshLook derives the appearance from those flags and
 * interactable, so the look can be recomputed at any moment. Clicks run the listeners separately
 * from the look.
 */
#include "platform/ui/Button.h"

#include <string>

#include "platform/core/FieldReader.h"
#include "platform/render/Atlas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"

namespace eng {

void Button::Load(FieldReader& reader) {
  reader.Read("interactable", interactable);
  std::string t;
  if (reader.Read("transition", t)) {
    if (t == "none")
      transition = Transition::None;
    else if (t == "colorTint")
      transition = Transition::ColorTint;
    else if (t == "spriteSwap")
      transition = Transition::SpriteSwap;
    else
      reader.Fail("transition", "one of \"none\", \"colorTint\", \"spriteSwap\"");
  }
  reader.ReadComponent("targetGraphic", targetGraphic);
  reader.Read("normalColor", normalColor);
  reader.Read("pressedColor", pressedColor);
  reader.Read("disabledColor", disabledColor);
  Atlas::ReadField(reader, "pressedSprite", pressedSprite);
  Atlas::ReadField(reader, "disabledSprite", disabledSprite);
}

UiGraphic* Button::Target() const {
  if (UiGraphic* g = targetGraphic.get()) return g;
  // Looked up again whenever the cached reference is empty, so a graphic added later is still
  // found.
  if (!ownGraphic_) ownGraphic_ = gameObject().GetComponent<UiGraphic>();
  return ownGraphic_.get();
}

void Button::RefreshLook() {
  UiGraphic* target = Target();
  if (!target) return;
  // Disabled takes precedence over pressed. SpriteSwap clears the override in the normal state and
  // does nothing when the target is not an image.
  if (transition == Transition::ColorTint)
    target->tint = !interactable ? disabledColor : pressed() ? pressedColor : normalColor;
  else if (transition == Transition::SpriteSwap)
    if (auto* image = dynamic_cast<UiImage*>(target))
      image->overrideSprite = !interactable ? disabledSprite : pressed() ? pressedSprite : nullptr;
}

void Button::SetInteractable(bool value) {
  interactable = value;
  RefreshLook();
}

void Button::OnActivated() {
  RefreshLook();
}

// interactable is a plain field that screens write directly, so the look is refreshed every frame.
void Button::OnFrame() {
  RefreshLook();
}

void Button::OnDeactivated() {
  // Forgets the press, so a button hidden while held does not come back looking pressed.
  down_ = inside_ = false;
  RefreshLook();
}

void Button::OnPointerEnter(const PointerEvent&) {
  inside_ = true;
  RefreshLook();
}

void Button::OnPointerExit(const PointerEvent&) {
  // down_ stays set, so sliding back onto the button shows it pressed again.
  inside_ = false;
  RefreshLook();
}

void Button::OnPointerDown(const PointerEvent&) {
  down_ = true;
  RefreshLook();
}

void Button::OnPointerUp(const PointerEvent&) {
  down_ = false;
  RefreshLook();
}

void Button::OnPointerClick(const PointerEvent&) {
  // Tested at the click itself, since the pointer handlers track presses on a disabled button too.
  if (!interactable || !isActiveAndEnabled()) return;
  // A listener may add or drop listeners (or destroy this button's object) while we run them.
  auto listeners = listeners_;
  for (auto& fn : listeners) fn();
}

}  // namespace eng
