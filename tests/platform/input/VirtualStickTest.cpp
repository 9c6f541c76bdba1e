/*
 * Checks how keys and gamepads become a steering direction and named buttons for each player, in
 * one-player and two-player mode. The tests inject devices into the engine's Input, run a frame,
 * and then ask VirtualStick, whose static calls take no Input and so depend on the installed one.
 * What was injected stays in force until it is changed, so later steps in a test build on earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/VirtualStick.h"

namespace eng {

namespace {

using Mode = VirtualStick::Mode;

class VirtualStickTest : public ::testing::Test {
 protected:
  void SetUp() override { input = InstallInput(engine, true); }
  // Presses the keys and runs one frame, so they count as just pressed until the next frame.
  // Nothing is released: keys from an earlier Hold stay down.
  void Hold(std::initializer_list<const char*> keys) {
    for (const char* k : keys) input->InjectKey(k, true);
    engine.FrameHeadless();
  }
  static void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
  }
  Engine engine;
  Input* input = nullptr;
};

}  // namespace

TEST_F(VirtualStickTest, OnePlayerSteersWithArrowsAndPressesAAndSpace) {
  // Right and up add to (1, 1), which is cut to length 1, about (0.71, 0.71). The A key does not
  // steer in this mode.
  Hold({"right", "up", "a"});
  ExpectNear(VirtualStick::Stick(Mode::OnePlayer, 1), Vec2{1, 1}.Normalized());
  EXPECT_TRUE(VirtualStick::ButtonPressed(Mode::OnePlayer, 1, "attack"));
  EXPECT_FALSE(VirtualStick::ButtonPressed(Mode::OnePlayer, 1, "jump"));
  EXPECT_EQ(VirtualStick::Stick(Mode::OnePlayer, 2), (Vec2{}));
  Hold({"space"});
  EXPECT_TRUE(VirtualStick::ButtonPressed(Mode::OnePlayer, 1, "jump"));
  EXPECT_TRUE(VirtualStick::ButtonHeld(Mode::OnePlayer, 1, "attack"));
  // Two players share the keyboard; the A key steers player 1 and there are no buttons.
  EXPECT_FALSE(VirtualStick::ButtonHeld(Mode::TwoPlayer, 1, "attack"));
  // The same held keys are read again in the other mode: A now pushes player 1 left, and the
  // arrows belong to player 2.
  ExpectNear(VirtualStick::Stick(Mode::TwoPlayer, 1), {-1, 0});
  ExpectNear(VirtualStick::Stick(Mode::TwoPlayer, 2), Vec2{1, 1}.Normalized());
}

TEST_F(VirtualStickTest, GamepadsAddToTheKeysAndStayInTheDisc) {
  input->InjectGamepadStick(0, 0, {0, -0.5f});
  input->InjectGamepadButton(0, "x", true);
  Hold({"right"});
  // Key and stick add up to (1, -0.5), length about 1.12, and are scaled to about (0.89, -0.45).
  ExpectNear(VirtualStick::Stick(Mode::OnePlayer, 1), Vec2{1, -0.5f}.Normalized());
  EXPECT_TRUE(VirtualStick::ButtonPressed(Mode::OnePlayer, 1, "attack"));
}

TEST_F(VirtualStickTest, SecondPlayerUsesTheRightStickOfALonePad) {
  input->InjectGamepadStick(0, 0, {0.5f, 0});
  input->InjectGamepadStick(0, 1, {0, 0.5f});
  engine.FrameHeadless();
  ExpectNear(VirtualStick::Stick(Mode::TwoPlayer, 1), {0.5f, 0});
  ExpectNear(VirtualStick::Stick(Mode::TwoPlayer, 2), {0, 0.5f});
  // Pad 0's right stick is still pushed to (0, 0.5), yet the result below has no trace of it: with
  // two pads, player 2 reads only the second one.
  input->InjectGamepadStick(1, 0, {-0.5f, 0});  // a second pad: player 2 moves to it
  engine.FrameHeadless();
  ExpectNear(VirtualStick::Stick(Mode::TwoPlayer, 2), {-0.5f, 0});
}

TEST_F(VirtualStickTest, HelpTextComesFromTheTable) {
  auto one = VirtualStick::HelpLines(Mode::OnePlayer);
  auto two = VirtualStick::HelpLines(Mode::TwoPlayer);
  auto has = [](const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has(one, "Attack: A, gamepad 1 X")) << one[1];
  EXPECT_TRUE(has(one, "Jump: Space")) << one[2];
  EXPECT_TRUE(has(one, "arrow keys, gamepad 1 left stick"));
  EXPECT_TRUE(has(two, "W A S D"));
  EXPECT_TRUE(has(two, "gamepad 1 right stick (with one gamepad)"));
  // One line for each player, as this mode has no buttons to list.
  EXPECT_EQ(two.size(), 2u);
}

}  // namespace eng
