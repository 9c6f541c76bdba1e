/*
 * Checks how injected touches become pointer events and button clicks. A test places elements,
 * injects touches at pixels computed from canvas points, and runs frames so that the event system
 * handles them. Results show up in click counters bound by reference, in pressed(), or in the
 * Recorder's list, and are read after the frames have run. Tap covers the common press and
 * release, while tests that look between the phases inject them one at a time.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"

namespace eng {
namespace {

// Being a Component lets it sit on an object, and being a PointerHandler lets it receive the
// events. Each callback adds one word, so a test can compare the whole sequence and also notice
// events that must not occur.
struct Recorder : Component, PointerHandler {
  std::vector<std::string> events;
  void OnPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
  void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
  void OnBeginDrag(const PointerEvent&) override { events.push_back("beginDrag"); }
  void OnDrag(const PointerEvent&) override { events.push_back("drag"); }
  void OnEndDrag(const PointerEvent&) override { events.push_back("endDrag"); }
};

using EventTest = UiFixture;

TEST_F(EventTest, TheTopmostTargetTakesThePress) {
  int back = 0, front = 0, child = 0, parentOfChild = 0;
  MakeButton("Back", {0, 0}, {400, 400}, back);
  MakeButton("Front", {100, 0}, {400, 400}, front);  // later sibling: drawn over Back
  Button* parent = MakeButton("Parent", {-600, 0}, {300, 300}, parentOfChild);
  // Child covers x -650 to -550 and Parent -750 to -450, so the tap at -600 is inside both. The
  // counts of one below show that the parent did not get that tap as well.
  MakeButton("Child", {0, 0}, {100, 100}, child, &parent->gameObject());

  Tap({-100, 0});  // only Back there
  Tap({150, 0});   // both: Front is on top
  Tap({-600, 0});  // the child over its parent
  Tap({-700, 0});  // the parent alone
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(child, 1);
  EXPECT_EQ(parentOfChild, 1);

  // A canvas of higher sorting order is on top; a plain panel on it blocks what lies under it, a
  // label does not.
  Canvas* top = engine.CreateObject("Top")->AddComponent<Canvas>();
  // Both orders are set explicitly, so the result does not rest on which canvas was created first.
  top->overlayOrder = 5;
  canvas->overlayOrder = 1;
  GameObject* blocker = engine.CreateObject("Blocker", &top->gameObject());
  blocker->AddComponent<UiRect>()->sizeDelta = {200, 200};
  blocker->transform().SetLocalPosition({-100, 0});
  // The panel takes the hit although nothing on it handles presses, which is why back stays at 1.
  blocker->AddComponent<Panel>();
  GameObject* caption = engine.CreateObject("Caption", &top->gameObject());
  caption->AddComponent<UiRect>()->sizeDelta = {200, 200};
  caption->transform().SetLocalPosition({250, 0});
  // The caption spans x 150 to 350, so the tap at 250 has to pass through it to reach Front.
  caption->AddComponent<Label>()->text = "over Front";
  Tap({-100, 0});
  Tap({250, 0});
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 2);
}

TEST_F(EventTest, PressesReachTheButtonThroughItsChildren) {
  int clicks = 0;
  Button* b = MakeButton("Play", {0, 0}, {400, 200}, clicks);
  GameObject* icon = Element("Icon", &b->gameObject(), {0, 0}, {50, 50});
  // Its panel takes the hit, and the press then goes up to the parent, which has the handler.
  icon->AddComponent<Panel>();  // a raycast target without a handler of its own
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, AClickNeedsAPressAndReleaseOnTheSameInteractableButton) {
  int a = 0, b = 0;
  Button* first = MakeButton("A", {-300, 0}, {200, 200}, a);
  MakeButton("B", {300, 0}, {200, 200}, b);

  // Pressed on A, dragged off to B and released there: nobody clicks.
  input->InjectTouch(1, Pixel({-300, 0}), TouchPhase::Began);
  engine.RunFrames(1);
  EXPECT_TRUE(first->pressed());
  input->InjectTouch(1, Pixel({300, 0}), TouchPhase::Moved);
  engine.RunFrames(1);
  EXPECT_FALSE(first->pressed());
  input->InjectTouch(1, Pixel({300, 0}), TouchPhase::Ended);
  engine.RunFrames(1);
  // The sum covers both buttons: A had a press without a release, B a release without a press.
  EXPECT_EQ(a + b, 0);

  // Dragged off and back on before release still clicks.
  input->InjectTouch(1, Pixel({-300, 0}), TouchPhase::Began);
  engine.RunFrames(1);
  input->InjectTouch(1, Pixel({0, 0}), TouchPhase::Moved);
  engine.RunFrames(1);
  // The release carries its own position, back inside A (x -400 to -200), so no separate move is
  // needed. The detour of 200 pixels does not cost the click.
  input->InjectTouch(1, Pixel({-290, 10}), TouchPhase::Ended);
  engine.RunFrames(2);
  EXPECT_EQ(a, 1);

  first->SetInteractable(false);
  Tap({-300, 0});
  EXPECT_EQ(a, 1);
  // Button and panel share an object, and the button recolours that panel while it is not
  // interactable.
  EXPECT_EQ(first->gameObject().GetComponent<Panel>()->tint, first->disabledColor);
  first->SetInteractable(true);
  // An inactive object takes no hits, and switching it on again brings the clicks back without
  // further set-up.
  first->gameObject().SetActive(false);
  Tap({-300, 0});
  EXPECT_EQ(a, 1);
  first->gameObject().SetActive(true);
  Tap({-300, 0});
  EXPECT_EQ(a, 2);
}

TEST_F(EventTest, HandlersSeeEnterDownDragUpClickExitInOrder) {
  GameObject* o = Element("Pad", nullptr, {0, 0}, {600, 600});
  o->AddComponent<Panel>();
  Recorder* r = o->AddComponent<Recorder>();
  input->InjectTouch(3, Pixel({0, 0}), TouchPhase::Began);
  engine.RunFrames(1);
  input->InjectTouch(3, Pixel({3, 0}), TouchPhase::Moved);  // within the drag threshold
  engine.RunFrames(1);
  input->InjectTouch(3, Pixel({60, 0}), TouchPhase::Moved);
  engine.RunFrames(1);
  engine.RunFrames(1);  // held still: no drag event
  input->InjectTouch(3, Pixel({90, 0}), TouchPhase::Ended);
  engine.RunFrames(1);
  // The first frame gives enter and down, the 2 pixel move nothing, and the 40 pixel move
  // beginDrag with the first drag. The release arrives at a new position, hence a second drag
  // before up. Dragging does not cancel the click, because press and release are on the same
  // object.
  EXPECT_EQ(r->events,
            (std::vector<std::string>{"enter", "down", "beginDrag", "drag", "drag", "up", "click", "endDrag", "exit"}));
}

TEST_F(EventTest, EachTouchPressesItsOwnButton) {
  int a = 0, b = 0;
  MakeButton("A", {-300, 0}, {200, 200}, a);
  Button* second = MakeButton("B", {300, 0}, {200, 200}, b);
  input->InjectTouch(1, Pixel({-300, 0}), TouchPhase::Began);
  input->InjectTouch(2, Pixel({300, 0}), TouchPhase::Began);
  // Both presses arrive in one frame and are told apart by their touch ids.
  engine.RunFrames(1);
  input->InjectTouch(1, Pixel({-300, 0}), TouchPhase::Ended);
  engine.RunFrames(1);
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(second->pressed());  // the other finger is still down
  input->InjectTouch(2, Pixel({300, 0}), TouchPhase::Ended);
  engine.RunFrames(1);
  EXPECT_EQ(b, 1);
}

TEST_F(EventTest, AListenerMayDestroyItsOwnButton) {
  int clicks = 0;
  Button* b = MakeButton("Close", {0, 0}, {200, 200}, clicks);
  // This runs in the middle of the button's own click, so the release has to be finished while its
  // target is being destroyed. The pointer b must not be used after the tap, hence the lookup by
  // name.
  b->AddListener([this, b] { engine.Destroy(&b->gameObject()); });
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine.Find("Close"), nullptr);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng
