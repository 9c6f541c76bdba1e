#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"

namespace eng {

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { input = InstallInput(engine, true); }
  void Frame() { engine.FrameHeadless(); }
  const Touch* Find(int id) {
    for (const Touch& t : input->touches())
      if (t.id == id) return &t;
    return nullptr;
  }
  Engine engine;
  Input* input = nullptr;
};

}  // namespace

TEST_F(InputTest, TouchBeginsMovesStaysAndEnds) {
  input->InjectTouch(0, {10, 20}, TouchPhase::Began);
  Frame();
  ASSERT_TRUE(Find(0));
  EXPECT_EQ(Find(0)->phase, TouchPhase::Began);
  EXPECT_EQ(Find(0)->position, (Vec2{10, 20}));
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Stationary);
  input->InjectTouch(0, {30, 20}, TouchPhase::Moved);
  input->InjectTouch(0, {40, 25}, TouchPhase::Moved);
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(Find(0)->position, (Vec2{40, 25}));
  input->InjectTouch(0, {41, 25}, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Ended);
  Frame();
  EXPECT_FALSE(Find(0));
}

TEST_F(InputTest, FingersAreSeparateTouches) {
  input->InjectTouch(1, {100, 100}, TouchPhase::Began);
  input->InjectTouch(2, {900, 100}, TouchPhase::Began);
  Frame();
  input->InjectTouch(2, {910, 100}, TouchPhase::Moved);
  input->InjectTouch(1, {100, 100}, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Find(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(Find(2)->phase, TouchPhase::Moved);
  Frame();
  EXPECT_EQ(input->touches().size(), 1u);
}

TEST_F(InputTest, ATapWithinOneFrameStillBeginsAndThenEnds) {
  input->InjectTouch(0, {5, 5}, TouchPhase::Began);
  input->InjectTouch(0, {5, 5}, TouchPhase::Ended);
  input->InjectTouch(0, {50, 50}, TouchPhase::Began);  // a second tap, same frame
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(Find(0)->position, (Vec2{5, 5}));
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Began);
  EXPECT_EQ(Find(0)->position, (Vec2{50, 50}));
}

TEST_F(InputTest, KeysArePressedHeldAndReleasedAcrossFrames) {
  input->InjectKey("a", true);
  Frame();
  EXPECT_TRUE(input->KeyPressed("a"));
  EXPECT_TRUE(input->KeyHeld("a"));
  input->InjectKey("a", true);  // a repeat
  Frame();
  EXPECT_FALSE(input->KeyPressed("a"));
  EXPECT_TRUE(input->KeyHeld("a"));
  input->InjectKey("a", false);
  Frame();
  EXPECT_TRUE(input->KeyReleased("a"));
  EXPECT_FALSE(input->KeyHeld("a"));
  Frame();
  EXPECT_FALSE(input->KeyReleased("a"));

  // Down and up between two frames: the press is seen, the release a frame later.
  input->InjectKey("space", true);
  input->InjectKey("space", false);
  Frame();
  EXPECT_TRUE(input->KeyPressed("space"));
  EXPECT_FALSE(input->KeyReleased("space"));
  Frame();
  EXPECT_TRUE(input->KeyReleased("space"));
  EXPECT_FALSE(input->KeyHeld("space"));
}

TEST_F(InputTest, EscapeIsTheBackKey) {
  input->InjectKey("escape", true);
  Frame();
  EXPECT_TRUE(input->BackPressed());
  EXPECT_TRUE(input->KeyPressed("escape"));
  Frame();
  EXPECT_FALSE(input->BackPressed());
  input->InjectKey("escape", false);
  Frame();
  EXPECT_FALSE(input->KeyHeld("back"));
}

TEST_F(InputTest, InjectedGamepads) {
  EXPECT_EQ(input->GamepadCount(), 0);
  EXPECT_EQ(input->GamepadStick(0, 0), (Vec2{}));
  input->InjectGamepadStick(0, 1, {3, 4});
  input->InjectGamepadButton(0, "x", true);
  Frame();
  EXPECT_EQ(input->GamepadCount(), 1);
  EXPECT_NEAR(input->GamepadStick(0, 1).x, 0.6f, 1e-5f);  // kept in the unit disc
  EXPECT_TRUE(input->GamepadButtonPressed(0, "x"));
  Frame();
  EXPECT_FALSE(input->GamepadButtonPressed(0, "x"));
  EXPECT_TRUE(input->GamepadButtonHeld(0, "x"));
  EXPECT_FALSE(input->GamepadButtonHeld(9, "x"));
  EXPECT_EQ(input->GamepadStick(-1, 0), (Vec2{}));
}

}  // namespace eng
