/*
 * Tests the camera's conversion between world units and pixels, and the choice of the main camera.
 * The expected numbers rest on a 1280 x 720 view, whose centre is (640, 360).
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace eng {

TEST(Camera, ScreenAndWorldRoundTripAndFrameTheView) {
  Engine engine;
  Camera* cam = engine.CreateObject("Main Camera")->AddComponent<Camera>();
  struct Case {
    Vec2 position;
    float size, rotation;
  };
  const Case cases[] = {{{0, 0}, 5, 0}, {{12.5f, -3}, 8, 0}, {{-4, 7}, 2.5f, 30}};
  for (const Case& c : cases) {
    cam->transform().SetPosition(c.position);
    cam->transform().SetRotation(c.rotation);
    cam->orthographicSize = c.size;
    // The camera's own position must land in the middle of the screen, whatever its size or
    // rotation.
    EXPECT_NEAR(Vec2::Distance(cam->WorldToScreen(c.position), {640, 360}), 0, 1e-3f);
    // Two opposite corners and an arbitrary point go to the world and back; a rotation or scale
    // undone in the wrong order would move them.
    for (Vec2 screen : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 650}}) {
      Vec2 back = cam->WorldToScreen(cam->ScreenToWorld(screen));
      EXPECT_NEAR(Vec2::Distance(back, screen), 0, 1e-2f);
    }
  }
  // Unrotated: the top edge is orthographicSize above the camera; screen y grows downwards.
  cam->transform().SetRotation(0);
  cam->transform().SetPosition({10, 0});
  cam->orthographicSize = 5;
  EXPECT_NEAR(cam->ScreenToWorld({640, 0}).y, 5, 1e-4f);
  // Half the view's width is 5 * 16 / 9 = 8.89 units, so the left edge is at x 1.11. Its height of
  // 10 units fills 720 pixels, which gives the 72 pixels per unit below.
  EXPECT_NEAR(cam->ScreenToWorld({0, 720}).x, 10 - 5 * 16.0f / 9, 1e-3f);
  EXPECT_NEAR(cam->ViewSize().x, 10 * 16.0f / 9, 1e-4f);
  EXPECT_NEAR(cam->PixelsPerUnit(), 72, 1e-4f);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
  Engine engine;
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* plain = engine.CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), plain);
  GameObject* tagged = engine.CreateObject("Main Camera");
  tagged->SetTag("MainCamera");
  Camera* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), main);
  // An inactive camera is passed over even with the tag, so the untagged one takes its place
  // again.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::Main(), plain);
}

}  // namespace eng
