/*
 * Builds a UI screen from JSON and checks the resulting objects and components, then breaks one
 * field at a time and checks the error. Both halves share one description: the first builds it as
 * it stands, the second applies a JSON patch to a new copy. A bad value has to raise a
 * ContentError whose text names the field.
 */
#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"

namespace eng {
namespace {

// The patch paths below count positions in these arrays: /children/0/components/1 is the image and
// /children/0/components/2 the button. Reordering or inserting entries here means changing those
// paths too.
nlohmann::json Screen() {
  return nlohmann::json::parse(R"({
    "name": "Menu", "components": [
      { "type": "Canvas", "referenceResolution": [2400, 1350], "matchWidthOrHeight": 1, "sortingOrder": 3 } ],
    "children": [ {
      "name": "Play", "position": [0, -200],
      "components": [
        { "type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [400, 120] },
        { "type": "UiImage", "sprite": "ui/button", "color": "#FFFFFF", "fillMethod": "radial360",
          "fillOrigin": 2, "fillClockwise": false, "fillAmount": 0.5 },
        { "type": "Button", "interactable": false, "transition": "spriteSwap", "pressedSprite": "ui/button_green" } ],
      "children": [ { "name": "Caption", "components": [
        { "type": "UiRect", "stretch": true },
        { "type": "Label", "text": "开始回合", "fontSize": 50, "alignment": "LowerRight" } ] } ] } ] })");
}

TEST(UiTemplateTest, ScreensComeFromContent) {
  Engine engine;
  // Has to come before Build, which meets the component types by their names in the JSON.
  RegisterUiComponents();
  GameObject* menu = ObjectTemplate::Build(Screen(), "menu.json", nullptr);
  Canvas* canvas = menu->GetComponent<Canvas>();
  EXPECT_EQ(canvas->referenceResolution, Vec2(2400, 1350));
  // The JSON key for this field is sortingOrder.
  EXPECT_EQ(canvas->overlayOrder, 3);
  GameObject* play = menu->FindChild("Play");
  // The JSON gives a single anchor, which has to arrive in anchorMax too.
  EXPECT_EQ(play->GetComponent<UiRect>()->anchorMax, Vec2(0.5f, 0));
  UiImage* image = play->GetComponent<UiImage>();
  EXPECT_EQ(image->fill.method, FillMethod::Radial360);
  EXPECT_FALSE(image->fill.clockwise);
  EXPECT_NE(image->sprite, nullptr);
  Button* button = play->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->transition, Button::Transition::SpriteSwap);
  Label* caption = menu->FindChild("Play/Caption")->GetComponent<Label>();
  EXPECT_EQ(caption->alignment, TextAlign::LowerRight);
  // The caption states no size of its own: stretching over its parent gives it the button's 400 x
  // 120.
  EXPECT_EQ(menu->FindChild("Play/Caption")->GetComponent<UiRect>()->Size(), Vec2(400, 120));

  struct Case {
    const char* patch;
    const char* where;
  };
  // The bad values are unknown words, an origin outside the 0 to 3 used for radial fills, a sprite
  // that does not exist and a zero width. The second column is text the message must contain.
  const Case cases[] = {
      {R"([{"op":"replace","path":"/children/0/components/1/fillMethod","value":"vertical"}])", "fillMethod"},
      {R"([{"op":"replace","path":"/children/0/components/1/fillOrigin","value":4}])", "fillOrigin"},
      {R"([{"op":"replace","path":"/children/0/components/1/sprite","value":"ui/nothing"}])", "sprite"},
      {R"([{"op":"replace","path":"/children/0/components/2/transition","value":"fade"}])", "transition"},
      {R"([{"op":"replace","path":"/children/0/children/0/components/1/alignment","value":"Centre"}])", "alignment"},
      {R"([{"op":"replace","path":"/components/0/referenceResolution","value":[0, 1080]}])", "referenceResolution"},
  };
  for (const Case& c : cases) {
    try {
      // Screen() parses anew and patch returns a changed copy, so each case has just its one wrong
      // field.
      ObjectTemplate::Build(Screen().patch(nlohmann::json::parse(c.patch)), "menu.json", nullptr);
      // Reached only if Build accepted the bad value. An exception of another type is not caught
      // here and fails the test by itself.
      ADD_FAILURE() << "accepted " << c.patch;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace eng
