/*
 * Checks the easing curves and the tweens that move, scale or feed values over time. Tween calls
 * return a handle that takes easing, delay, callbacks and followers, and running frames then moves
 * the tween on. A frame here lasts 0.02 s, so 25 frames are half a second. Each tween is tied to
 * an object, and killing by that object or destroying it ends the tween without its completion
 * callback.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiModule.h"

namespace eng {
namespace {

TEST(EasingTest, CurvesAtKnownPoints) {
  struct Case {
    Easing easing;
    float p, value;
  };
  // QuadIn is p squared and QuadOut its mirror, 1 - (1 - p) squared: at 0.25 they give 0.0625 and
  // 0.4375.
  const Case cases[] = {
      {Easing::Linear, 0.5f, 0.5f},
      {Easing::QuadIn, 0.5f, 0.25f},
      {Easing::QuadIn, 0.25f, 0.0625f},
      {Easing::QuadOut, 0.5f, 0.75f},
      {Easing::QuadOut, 0.25f, 0.4375f},
      {Easing::ElasticInOut, 0.5f, 0.5f},
      {Easing::ElasticInOut, 0.25f, 0.0119694f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Ease(c.easing, c.p), c.value, 1e-5) << static_cast<int>(c.easing) << " " << c.p;
  for (Easing e : {Easing::Linear, Easing::QuadIn, Easing::QuadOut, Easing::ElasticInOut}) {
    // The ends are compared exactly, since a rounding error here would keep a finished tween off
    // its target.
    EXPECT_EQ(Ease(e, 0), 0);
    EXPECT_EQ(Ease(e, 1), 1);
  }
}

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  EventSystem* ui = InstallUi(engine);
  Tweens& tweens = Tweens::Get();
  GameObject* box = engine.CreateObject("Box");
};

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
  int done = 0;
  tweens.MoveLocal(*box, {100, 0}, 1.0f).SetEase(Easing::QuadIn).OnComplete([&] { ++done; });
  engine.RunFrames(25);  // 0.5 s
  // Halfway through, QuadIn gives 0.25, so 25 of the 100 units.
  EXPECT_NEAR(box->transform().localPosition().x, 25, 1e-3);
  engine.RunFrames(25);
  EXPECT_EQ(box->transform().localPosition(), Vec2(100, 0));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tweens.IsTweening(*box));
  engine.RunFrames(5);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayedTweensStartFromWhereTheTargetIsWhenTheyStart) {
  tweens.MoveLocalX(*box, 10, 0.2f).SetDelay(0.5f);
  engine.RunFrames(10);
  box->transform().SetLocalPosition({-10, 3});  // moved during the delay
  engine.RunFrames(20);                         // 0.6 s: 0.1 s into the move
  // Halfway from -10 to 10 is 0. Had the start been taken at creation, when x was 0, this would be
  // 5.
  EXPECT_NEAR(box->transform().localPosition().x, 0, 1e-3);
  EXPECT_EQ(box->transform().localPosition().y, 3);
}

TEST_F(TweenTest, ChainsRunInTurnAndKillingStopsTheRest) {
  std::vector<int> order;
  Tween first = tweens.Scale(*box, {1.1f, 1.1f}, 0.2f).OnComplete([&] { order.push_back(1); });
  // The follower is created up front but waits for the first tween, so it shrinks from 1.1 and not
  // from 1.
  first.Then(tweens.Scale(*box, {1, 1}, 0.1f).OnComplete([&] { order.push_back(2); }));
  engine.RunFrames(10);
  EXPECT_NEAR(box->transform().localScale().x, 1.1f, 1e-5);
  engine.RunFrames(5);
  EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-5);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  GameObject* other = engine.CreateObject("Other");
  int calls = 0;
  tweens.Move(*box, {5, 5}, 1).OnComplete([&] { ++calls; }).Then(tweens.Move(*other, {1, 1}, 1));
  // Here box serves only as the owner, so Kill has to end several tweens of different kinds on one
  // object.
  tweens.Value(*box, 0, 1, 1, [](float) {});
  engine.RunFrames(5);
  tweens.Kill(*box);
  // Four seconds is longer than both chained moves together, so a follower that survived would
  // show.
  engine.RunFrames(200);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other->transform().Position(), Vec2(0, 0));  // chained after a killed tween: never starts
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
  float last = -1;
  int done = 0;
  tweens.Value(*box, 0, 1, 1, [&](float v) { last = v; }).OnComplete([&] { ++done; });
  engine.RunFrames(10);
  engine.Destroy(box);
  engine.RunFrames(100);
  // 0.2 s of the one second had passed when the box was destroyed, and the 100 frames after that
  // must not call the setter again.
  EXPECT_NEAR(last, 0.2f, 1e-4);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTimeStandsStill) {
  GameObject* popup = engine.CreateObject("Popup");
  tweens.Scale(*box, {2, 2}, 0.5f);
  tweens.Scale(*popup, {2, 2}, 0.5f).SetRealTime();
  engine.SetTimeScale(0);
  // This is 0.5 s of real time but no game time, so the popup finishes while the box has not
  // moved.
  engine.RunFrames(25);
  EXPECT_EQ(box->transform().localScale(), Vec2(1, 1));
  EXPECT_EQ(popup->transform().localScale(), Vec2(2, 2));
  engine.SetTimeScale(1);
  engine.RunFrames(25);
  EXPECT_EQ(box->transform().localScale(), Vec2(2, 2));
}

}  // namespace
}  // namespace eng
