/*
 * Injects touches, keys and gamepad changes and checks the state a game reads from Input frame by
 * frame. Injected changes wait until a frame polls them, and a press and release of the same key
 * or finger injected together are spread over successive frames so that neither is missed. The
 * last test records such frames on a tape and plays them into a second Input, comparing a text
 * snapshot of each frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputTape.h"

namespace eng {

namespace {

// Input is installed for a headless engine, and Frame() runs one engine frame, which also applies
// what was injected before it.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { input = InstallInput(engine, true); }
  void Frame() { engine.FrameHeadless(); }
  // The result points into Input's own list, so look the touch up again after each Frame(). It is
  // null when no touch has that id.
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
  // With nothing injected, a finger that is down turns Stationary rather than repeating Began.
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Stationary);
  // Two moves before one frame merge into a single Moved touch at the last position, (40, 25).
  input->InjectTouch(0, {30, 20}, TouchPhase::Moved);
  input->InjectTouch(0, {40, 25}, TouchPhase::Moved);
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(Find(0)->position, (Vec2{40, 25}));
  input->InjectTouch(0, {41, 25}, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Find(0)->phase, TouchPhase::Ended);
  // An ended touch stays in the list for one frame, so the game can see it, and is gone in the
  // next.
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
  // Both taps use id 0, so they have to take turns: frame 1 shows Began at (5, 5), frame 2 Ended,
  // and frame 3 Began at (50, 50).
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
  // Escape is still down here; BackPressed() reports only the frame in which it went down.
  EXPECT_FALSE(input->BackPressed());
  input->InjectKey("escape", false);
  Frame();
  // Escape and "back" are one key, so a release injected under the first name also clears the
  // second.
  EXPECT_FALSE(input->KeyHeld("back"));
}

TEST_F(InputTest, InjectedGamepads) {
  EXPECT_EQ(input->GamepadCount(), 0);
  EXPECT_EQ(input->GamepadStick(0, 0), (Vec2{}));
  // The vector has length 5 and is scaled to length 1, giving (0.6, 0.8). Injecting for pad 0 also
  // makes it count as connected.
  input->InjectGamepadStick(0, 1, {3, 4});
  input->InjectGamepadButton(0, "x", true);
  Frame();
  EXPECT_EQ(input->GamepadCount(), 1);
  EXPECT_NEAR(input->GamepadStick(0, 1).x, 0.6f, 1e-5f);  // kept in the unit disc
  EXPECT_TRUE(input->GamepadButtonPressed(0, "x"));
  Frame();
  EXPECT_FALSE(input->GamepadButtonPressed(0, "x"));
  EXPECT_TRUE(input->GamepadButtonHeld(0, "x"));
  // Asking for a pad that is not there, 9 or -1, reads as no input rather than failing.
  EXPECT_FALSE(input->GamepadButtonHeld(9, "x"));
  EXPECT_EQ(input->GamepadStick(-1, 0), (Vec2{}));
}

}  // namespace eng

namespace eng {

// What a frame saw, as the game reads it.
std::string Snapshot(const Input& in) {
  // Each key is followed by H, P or R for held, pressed and released, and each touch gives its id,
  // its phase as a number and its x. Numbers are printed to six decimals, so equal text means
  // equal values to that precision.
  std::string s;
  for (const char* key : {"a", "space", "back"})
    s += std::string(key) + (in.KeyHeld(key) ? "H" : "") + (in.KeyPressed(key) ? "P" : "") +
         (in.KeyReleased(key) ? "R" : "") + " ";
  for (const Touch& t : in.touches())
    s += "t" + std::to_string(t.id) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
         std::to_string(t.position.x) + " ";
  s += "pad" + std::to_string(in.GamepadConnected(0)) + (in.GamepadButtonPressed(0, "x") ? "x" : "") + ":" +
       std::to_string(in.GamepadStick(0, 1).x);
  return s;
}

// Changes that wait a frame (a tap, a key pressed and let go at once) are recorded in the frame that
// applied them, so a playback sees every frame exactly as the recording did, whatever the devices do.
TEST_F(InputTest, ATapePlaysBackEveryFrameAsItWasSeen) {
  InputTape tape;
  input->Record(&tape);
  std::vector<std::string> seen;
  auto frame = [&] {
    Frame();
    seen.push_back(Snapshot(*input));
  };
  // This tap and the space key below each begin and end before one frame, so their second half
  // falls into the next frame, and the tape has to keep that delay.
  input->InjectTouch(4, {10, 20}, TouchPhase::Began);
  input->InjectTouch(4, {12, 20}, TouchPhase::Ended);
  input->InjectKey("space", true);
  input->InjectKey("space", false);
  input->InjectKey("escape", true);
  frame();
  input->InjectGamepadButton(0, "x", true);
  input->InjectGamepadStick(0, 1, {3, 0});  // clamped to the unit disc
  input->InjectKey("escape", false);
  frame();
  frame();
  // Ends the recording, so the tape holds just the three frames run above.
  input->Record(nullptr);
  ASSERT_EQ(tape.frames.size(), 3u);
  EXPECT_NE(seen[1].find("t4:3"), std::string::npos) << "the tap ends a frame after it began: " << seen[1];
  EXPECT_NE(seen[1].find("spaceR"), std::string::npos) << seen[1];
  EXPECT_EQ(tape.frames[0].steps, 1);
  // No frame has run since the last one was recorded, so the engine's clock still shows that
  // frame's time.
  EXPECT_EQ(tape.frames[2].realTime, engine.time.realTime);

  Input replayed;  // a fresh input system, polled by hand
  std::string error;
  InputTape back;
  // Playing back the copy read from JSON, not the tape itself, also checks that saving and loading
  // lose nothing the snapshots show.
  ASSERT_TRUE(InputTape::FromJson(tape.ToJson(), back, error)) << error;
  replayed.Play(&back);
  // One poll plays one recorded frame, and no engine is needed for it.
  for (size_t i = 0; i < seen.size(); ++i) {
    replayed.InjectKey("a", true);  // live input has no say in a playback
    replayed.PollInput();
    EXPECT_EQ(Snapshot(replayed), seen[i]) << "frame " << i;
  }
  EXPECT_EQ(replayed.playedFrames(), 3u);
}

}  // namespace eng
