#include <gtest/gtest.h>

#include "platform/input/DeviceStick.h"
#include "platform/input/Input.h"

namespace eng {

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST(DeviceStick, ADetachedInputLeavesTheEnginesInputInPlace) {
  Input engines;
  {
    Input devices{Input::Detached{}};
    EXPECT_EQ(Input::Get(), &engines);
  }
  EXPECT_EQ(Input::Get(), &engines);
}

// A machine with one player: either key set, any pad's left stick, summed and kept in the disc.
TEST(DeviceStick, EitherKeySetAndAnyPadSteer) {
  struct Case {
    std::vector<const char*> keys;
    int pad;
    Vec2 padStick, expected;
  } cases[] = {
      {{"w"}, -1, {}, {0, 1}},
      {{"left"}, -1, {}, {-1, 0}},
      {{"d", "up"}, -1, {}, Vec2{1, 1}.Normalized()},
      {{"a", "right"}, -1, {}, {0, 0}},  // opposite keys cancel, as on one pad
      {{}, 3, {0.5f, -0.25f}, {0.5f, -0.25f}},
      {{"right"}, 1, {1, 0}, {1, 0}},  // never longer than a full push
  };
  for (const Case& c : cases) {
    Input devices{Input::Detached{}};
    for (const char* k : c.keys) devices.InjectKey(k, true);
    if (c.pad >= 0) devices.InjectGamepadStick(c.pad, 0, c.padStick);
    devices.PollInput();
    DeviceStick stick(100);
    ExpectNear(stick.Read(devices), c.expected);
  }
}

TEST(DeviceStick, ADragPushesFromWhereTheFingerCameDownUntilItLifts) {
  Input devices{Input::Detached{}};
  DeviceStick stick(100);
  devices.InjectTouch(4, {600, 400}, TouchPhase::Began);
  devices.PollInput();
  ExpectNear(stick.Read(devices), {0, 0});
  devices.InjectTouch(4, {650, 300}, TouchPhase::Moved);
  devices.PollInput();
  ExpectNear(stick.Read(devices), Vec2{0.5f, 1}.Normalized());  // up the screen is up; clamped
  devices.InjectTouch(4, {650, 300}, TouchPhase::Ended);
  devices.PollInput();
  devices.PollInput();
  ExpectNear(stick.Read(devices), {0, 0});
  // A new finger anchors where it lands.
  devices.InjectTouch(5, {100, 100}, TouchPhase::Began);
  devices.PollInput();
  stick.Read(devices);
  devices.InjectTouch(5, {120, 100}, TouchPhase::Moved);
  devices.PollInput();
  ExpectNear(stick.Read(devices), {0.2f, 0});
}

}  // namespace eng
