/*
 * Feeds injected touches and key presses to the left on-screen stick and checks the direction it
 * reports, where its ring and knob end up, and what gets logged when parts are missing. Tests
 * build a canvas from the JSON that Hud returns, inject input, run a frame so that the components
 * see it, and then read the stick. The fixture collects log lines in a vector through its own
 * sink, which is how the missing parts test compares messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/FighterModule.h"
#include "duel/controls/DualJoystickTouchContoller.h"
#include "duel/controls/LeftJoystick.h"
#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"

namespace {

// A canvas with a left stick (300 units square at the bottom left) and the dual touch controller.
nlohmann::json Hud(bool fixed, bool withKnob = true, bool withStick = true) {
  nlohmann::json stick = {
      {"name", "Left Joystick"},
      {"position", {400, 300}},
      {"components", {{{"type", "UiRect"}, {"anchor", {0, 0}}, {"size", {300, 300}}}, {{"type", "UiImage"}}}}};
  // The script and the knob are optional so that a test can leave out one of them and see which
  // message follows.
  if (withStick)
    stick["components"].push_back(
        {{"type", "LeftJoystick"}, {"joystickHandleDistance", 1}, {"joystickStaysInFixedPosition", fixed}});
  // The knob is a child anchored at the middle of the ring, so its anchoredPosition is its offset
  // from the ring's centre in canvas units, and zero means at rest.
  if (withKnob)
    stick["children"] = {
        {{"name", "Knob"},
         {"components", {{{"type", "UiRect"}, {"anchor", {0.5, 0.5}}, {"size", {130, 130}}}, {{"type", "UiImage"}}}}}};
  return {{"name", "HUD"},
          {"components",
           {{{"type", "Canvas"}},
            {{"type", "DualJoystickTouchContoller"},
             {"leftJoystickBackgroundImage", "Left Joystick"},
             {"leftJoystickAlwaysVisible", false}}}},
          {"children", {stick}}};
}

class FighterJoystickTest : public ::testing::Test {
 protected:
  // The JSON names components by type, so the UI and fighter types have to be registered before
  // any test builds a HUD.
  static void SetUpTestSuite() {
    eng::RegisterUiComponents();
    RegisterFighterComponents();
  }
  void SetUp() override {
    // The sink captures this fixture, so TearDown must put the previous one back before the
    // fixture goes away.
    previous = eng::Log::SetSink([this](eng::LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override { eng::Log::SetSink(previous); }

  LeftJoystick* Build(bool fixed) {
    eng::ObjectTemplate::Build(Hud(fixed), "hud", nullptr);
    return engine.Find("Left Joystick")->GetComponent<LeftJoystick>();
  }
  // Screen pixels per canvas unit at the default 1280 x 720 output of a 1920 x 1080 canvas.
  static constexpr float kPx = 1280.0f / 1920.0f;
  // The result is in screen pixels, with y running down. The stick's object must have a UiRect
  // that can give a centre, as both are dereferenced unchecked.
  eng::Vec2 Centre(Joystick* j) { return *j->gameObject().GetComponent<eng::UiRect>()->ScreenCenter(); }
  // The finger id is the same in each call, so Began, Moved and Ended make up one gesture. The
  // frame after the injection lets the stick react before the test reads it.
  void Touch(eng::Vec2 at, eng::TouchPhase phase) {
    input->InjectTouch(1, at, phase);
    engine.RunFrames(1);
  }

  // The engine must stay declared before input and events, because their initialisers install into
  // it and members are initialised in declaration order.
  eng::Engine engine;
  eng::Input* input = eng::InstallInput(engine, true);
  eng::EventSystem* events = eng::InstallUi(engine);
  std::vector<std::string> logged;
  eng::Log::Sink previous;
};

TEST_F(FighterJoystickTest, DragGivesAnInputCappedAtAQuarterAndTheKnobFollows) {
  LeftJoystick* stick = Build(true);
  ASSERT_TRUE(stick->ready());
  eng::Vec2 centre = Centre(stick);
  auto* knob = stick->knob()->gameObject().GetComponent<eng::UiRect>();

  Touch(centre, eng::TouchPhase::Began);
  EXPECT_TRUE(stick->IsTouching);
  EXPECT_NEAR(stick->GetInputDirection().Length(), 0, 1e-4);

  // A sixteenth of the width right of centre is an input of 1/8; screen y runs down.
  Touch(centre + eng::Vec2{300 * kPx / 16, -300 * kPx / 16}, eng::TouchPhase::Moved);
  // The offset is 300 * 2/3 / 16 = 12.5 pixels, or 18.75 canvas units. Divided by half the ring's
  // width, 150 units, that gives 0.125, which is still below the cap.
  EXPECT_NEAR(stick->GetInputDirection().x, 0.125f, 1e-3);
  EXPECT_NEAR(stick->GetInputDirection().y, 0.125f, 1e-3);
  // The knob is placed at the input times the ring's full width, here 37.5 units, which is twice
  // the finger's own offset of 18.75.
  EXPECT_NEAR(knob->anchoredPosition().x, 0.125f * 300, 0.5f);

  // At 140 units from the centre the raw value is 140 / 150, about 0.93. The reported direction is
  // cut to kMaxInput while rawInput keeps the uncut value.
  Touch(centre + eng::Vec2{140 * kPx, 0}, eng::TouchPhase::Moved);
  EXPECT_NEAR(stick->GetInputDirection().Length(), Joystick::kMaxInput, 1e-4);
  EXPECT_NEAR(stick->rawInput.x, 2 * 140.0f / 300, 1e-3);
  EXPECT_NEAR(Centre(stick).x, centre.x, 1e-3) << "a fixed stick stays put";

  Touch(centre, eng::TouchPhase::Ended);
  EXPECT_FALSE(stick->IsTouching);
  EXPECT_EQ(stick->GetInputDirection(), eng::Vec2{});
  EXPECT_EQ(knob->anchoredPosition(), eng::Vec2{});
}

TEST_F(FighterJoystickTest, FreeStickComesUnderTheFingerAndTrailsIt) {
  LeftJoystick* stick = Build(false);
  engine.RunFrames(1);
  EXPECT_FALSE(stick->background()->enabled()) << "hidden until touched when not always visible";
  // This point is on the left half of the 1280 pixel wide output. The ring is centred on the
  // finger, so the gesture starts with zero input wherever it begins.
  eng::Vec2 finger{150, 400};
  Touch(finger, eng::TouchPhase::Began);
  EXPECT_TRUE(stick->background()->enabled());
  EXPECT_NEAR(Centre(stick).x, finger.x, 0.5f);
  EXPECT_NEAR(Centre(stick).y, finger.y, 0.5f);
  EXPECT_NEAR(stick->GetInputDirection().Length(), 0, 1e-3);

  // A move of 100 pixels is 150 canvas units, half the ring's width, so the raw input would be 1
  // and the cap applies.
  Touch(finger + eng::Vec2{100, 0}, eng::TouchPhase::Moved);
  EXPECT_NEAR(stick->GetInputDirection().x, Joystick::kMaxInput, 1e-4);
  // The background moved so the finger sits at the end of the stick's travel.
  EXPECT_NEAR(finger.x + 100 - Centre(stick).x, Joystick::kMaxInput * 150 * kPx, 0.5f);

  Touch(finger, eng::TouchPhase::Ended);
  // Touch already ran one frame with the release; the ring is expected to be hidden after one
  // more.
  engine.RunFrames(1);
  EXPECT_FALSE(stick->background()->enabled());
}

TEST_F(FighterJoystickTest, ATouchThatStartsOnAButtonBelongsToTheButton) {
  nlohmann::json hud = Hud(false);
  // The button is a sibling of the stick in the same canvas and lies on the left half, where a
  // touch would otherwise bring up the free stick.
  hud["children"].push_back({{"name", "Attack Button"},
                             {"position", {200, 200}},
                             {"components",
                              {{{"type", "UiRect"}, {"anchor", {0, 0}}, {"size", {200, 200}}},
                               {{"type", "UiImage"}},
                               {{"type", "Button"}}}}});
  eng::ObjectTemplate::Build(hud, "hud", nullptr);
  auto* stick = engine.Find("Left Joystick")->GetComponent<LeftJoystick>();
  int clicks = 0;
  engine.Find("Attack Button")->GetComponent<eng::Button>()->AddListener([&] { ++clicks; });
  engine.RunFrames(1);
  eng::Vec2 onButton = *engine.Find("Attack Button")->GetComponent<eng::UiRect>()->ScreenCenter();

  Touch(onButton, eng::TouchPhase::Began);
  EXPECT_FALSE(stick->IsTouching);
  EXPECT_FALSE(stick->background()->enabled()) << "the stick's ring must not come up over the button";
  Touch(onButton, eng::TouchPhase::Ended);
  EXPECT_EQ(clicks, 1);

  Touch({500, 200}, eng::TouchPhase::Began);  // elsewhere on the same half the stick still comes
  EXPECT_TRUE(stick->IsTouching);
}

TEST_F(FighterJoystickTest, KeysDriveTheStickOfTheirPlayer) {
  auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->OnePlayer = false;  // two players: the left stick is player 1's, on W A S D
  LeftJoystick* stick = Build(true);
  // An injected key stays down until it is injected again with false, so the stick is held for as
  // many frames as the test runs in between.
  input->InjectKey("d", true);
  engine.RunFrames(1);
  EXPECT_TRUE(stick->IsTouching);
  EXPECT_NEAR(stick->GetInputDirection().x, Joystick::kMaxInput, 1e-4);
  input->InjectKey("d", false);
  engine.RunFrames(1);
  EXPECT_FALSE(stick->IsTouching) << "letting go of the keys lets go of the stick";
  EXPECT_EQ(stick->GetInputDirection(), eng::Vec2{});
  input->InjectKey("right", true);  // player 2's keys
  engine.RunFrames(1);
  EXPECT_EQ(stick->GetInputDirection(), eng::Vec2{});
}

TEST_F(FighterJoystickTest, MissingPartsAreReportedAndTheStickStaysUnset) {
  struct Case {
    bool knob, stick;
    std::vector<std::string> lines;
  };
  // The lines are compared as a whole vector, so their order and number count. A missing knob is
  // reported twice, a missing script once.
  const Case cases[] = {
      {false,
       true,
       {"There is no joystick handle image attached to this script.",
        "There is no left joystick handle image attached to this script."}},
      {true, false, {"There is no LeftJoystick script attached to the Left Joystick game object."}},
  };
  for (const Case& c : cases) {
    logged.clear();
    eng::GameObject* hud = eng::ObjectTemplate::Build(Hud(false, c.knob, c.stick), "hud", nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(logged, c.lines);
    EXPECT_FALSE(hud->GetComponent<DualJoystickTouchContoller>()->leftJoystick);
    // Both cases use the same object names, so the old HUD is destroyed and a frame is run before
    // the next one is built.
    engine.Destroy(hud);
    engine.RunFrames(1);
  }
  logged.clear();
  eng::GameObject* bare = engine.CreateObject("stick");
  Joystick* j = bare->AddComponent<LeftJoystick>();
  // This message is expected straight from AddComponent, with no frame run in between.
  EXPECT_EQ(logged, std::vector<std::string>{"There is no joystick image attached to this script."});
  EXPECT_FALSE(j->ready());
}

}  // namespace
