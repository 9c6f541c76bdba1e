/*
 * Checks figure animation from the pose functions up to drawing. Resolve turns an animation name
 * into a family and variant, PoseAt gives their pose at a time, and Joints turns a pose into
 * positions that can be compared. The Figure component keeps a current animation and moves it on
 * with Advance, so its tests compare its pose with PoseAt at the matching time. The last test puts
 * the figure under a canvas and measures the recorded triangles.
 */
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Figure.h"
#include "platform/ui/UiRect.h"

namespace eng {
namespace {

TEST(FigureMotionTest, NamesPickAFamilyAndVariant) {
  struct Case {
    const char* name;
    bool known;
    FigureMotion::Family family;
    int variant;
  };
  // Case does not matter, text after a slash is dropped, and a missing number means variant 0. An
  // unknown or empty name falls back to Idle 0, and a number too long for an int is capped at
  // 9999.
  const Case cases[] = {
      {"Idle_01", true, FigureMotion::Family::Idle, 1},
      {"Idle_02", true, FigureMotion::Family::Idle, 2},
      {"Idle/Idle", true, FigureMotion::Family::Idle, 0},
      {"Win", true, FigureMotion::Family::Win, 0},
      {"attack", true, FigureMotion::Family::Attack, 0},
      {"Run_3/fast", true, FigureMotion::Family::Run, 3},
      {"Dance", false, FigureMotion::Family::Idle, 0},
      {"", false, FigureMotion::Family::Idle, 0},
      {"Idle_99999999999999999999", true, FigureMotion::Family::Idle, 9999},
  };
  for (const Case& c : cases) {
    // These start values are ones no case expects, so the checks prove that Resolve writes both
    // outputs even when it returns false.
    FigureMotion::Family family = FigureMotion::Family::Lose;
    int variant = -1;
    EXPECT_EQ(FigureMotion::Resolve(c.name, family, variant), c.known) << c.name;
    EXPECT_EQ(family, c.family) << c.name;
    EXPECT_EQ(variant, c.variant) << c.name;
  }
}

TEST(FigureMotionTest, PosesLookLikeTheirNames) {
  FigureJoints setup = FigureMotion::Joints(FigurePose::Setup());
  // The lower foot rests at zero, so heights are measured from the ground up.
  EXPECT_NEAR(std::min(setup.foot[0].y, setup.foot[1].y), 0, 1e-5);  // stands on the ground
  EXPECT_NEAR(setup.headCentre.y + FigureMotion::kHeadRadius, FigureMotion::kHeight, 0.05f);
  // Sampled at three times, because the arms may move but both hands have to stay above the head's
  // centre.
  for (float t : {0.0f, 0.3f, 0.7f}) {
    FigureJoints win = FigureMotion::Joints(FigureMotion::PoseAt(FigureMotion::Family::Win, 0, t));
    EXPECT_GT(win.hand[0].y, win.headCentre.y) << t;
    EXPECT_GT(win.hand[1].y, win.headCentre.y) << t;
  }
  // Variant 2 lets this hand hang below the waist, while variant 1, checked next, holds it above.
  FigureJoints idle = FigureMotion::Joints(FigureMotion::PoseAt(FigureMotion::Family::Idle, 2, 1));
  EXPECT_LT(idle.hand[1].y, idle.waist.y);
  FigureJoints fists = FigureMotion::Joints(FigureMotion::PoseAt(FigureMotion::Family::Idle, 1, 1));
  EXPECT_GT(fists.hand[1].y, fists.waist.y);
  FigureJoints air = FigureMotion::Joints(FigureMotion::PoseAt(FigureMotion::Family::Jump, 0, 0.65f));
  EXPECT_GT(std::min(air.foot[0].y, air.foot[1].y), 0.5f);
}

class FigureTest : public ::testing::Test {
 protected:
  // Must stay ahead of figure, whose initialiser already uses it.
  Engine engine;
  Figure* figure = engine.CreateObject("Hero")->AddComponent<Figure>();
};

TEST_F(FigureTest, UnknownAnimationsIdleWithALogLine) {
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  figure->SetAnimation("Moonwalk", true);
  // Put back before the assertion: a failure there leaves the test at once, and the sink would go
  // on writing to a dead local.
  Log::SetSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Moonwalk"), std::string::npos);
  FigurePose expected = FigureMotion::PoseAt(FigureMotion::Family::Idle, 0, 0.5f);
  figure->Advance(0.5f);
  EXPECT_EQ(figure->pose().shoulder, expected.shoulder);
}

TEST_F(FigureTest, OnceAnimationsHoldTheirEndAndSetupPoseResets) {
  figure->SetAnimation("Attack", false);
  figure->Advance(5);
  EXPECT_TRUE(figure->IsComplete());
  // Five seconds is far past the end, yet the pose is the one at 0.6 s: the animation holds its
  // last pose instead of starting over.
  EXPECT_EQ(figure->pose().shoulder, FigureMotion::PoseAt(FigureMotion::Family::Attack, 0, 0.6f).shoulder);
  figure->SetToSetupPose();
  EXPECT_EQ(figure->pose().shoulder, FigurePose::Setup().shoulder);
  figure->SetAnimation("Win", true);
  figure->Advance(2.5f);
  // A looping animation goes round again, so it does not count as complete.
  EXPECT_FALSE(figure->IsComplete());
}

TEST_F(FigureTest, SkinsDrawTheirAtlasPartsInACanvasOnly) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  figure->gameObject().SetParent(canvas);
  figure->gameObject().AddComponent<UiRect>()->sizeDelta = {300, 690};
  figure->SetSkin("Char/char_spiderman");
  // The folder part of the name is dropped.
  EXPECT_EQ(figure->skin(), "char_spiderman");
  RecordingRenderer r;
  Camera* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
  figure->DrawWorld(r, *camera);
  EXPECT_TRUE(r.triangles.empty());  // its canvas draws it, the world does not
  canvas->GetComponent<Canvas>()->DrawOverlay(r);
  const Sprite* head = Atlas::Lookup("characters/char_spiderman_head");
  ASSERT_NE(head, nullptr);
  bool headDrawn = false;
  // The recorder keeps the colour of a triangle's first vertex, so a match with the head sprite's
  // first vertex shows that the atlas part was drawn.
  for (const auto& t : r.triangles) headDrawn = headDrawn || t.color == head->mesh.vertices[0].color;
  EXPECT_TRUE(headDrawn);
  // 690 units tall on a 2/3 scale canvas: the figure is 460 pixels from its feet to its crown.
  float top = 720, bottom = 0;
  // Pixel y counts down, so the crown is the smallest y. Both bounds start at the opposite screen
  // edge, which lets points on the screen pull them in.
  for (const auto& t : r.triangles)
    for (Vec2 p : t.p) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  EXPECT_NEAR(bottom - top, 460, 30);
}

}  // namespace
}  // namespace eng
