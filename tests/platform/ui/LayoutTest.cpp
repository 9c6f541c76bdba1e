#include "UiFixture.h"
#include "platform/core/Settings.h"
#include "platform/render/Camera.h"
#include "platform/ui/SafeArea.h"

namespace eng {
namespace {

TEST(CanvasScaleTest, FitsTheReferenceToTheOutput) {
  Engine engine;
  struct Case {
    Vec2 screen;
    float match;
    float scale;
    Vec2 size;
  };
  const Case cases[] = {
      {{1920, 1080}, 0, 1, {1920, 1080}},
      {{1280, 720}, 0, 2.0f / 3, {1920, 1080}},
      {{1024, 768}, 0, 1024.0f / 1920, {1920, 1440}},           // 4:3 keeping the width: taller canvas
      {{1024, 768}, 1, 768.0f / 1080, {1440, 1080}},            // keeping the height: narrower canvas
      {{2560, 1080}, 0.5f, 1.1547005f, {2217.025f, 935.307f}},  // halfway, geometrically
  };
  Canvas* canvas = engine.CreateObject("Canvas")->AddComponent<Canvas>();
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    canvas->Layout(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas->size().x, c.size.x, 0.05f);
    EXPECT_NEAR(canvas->size().y, c.size.y, 0.05f);
    // The canvas centre is the screen centre and canvas y points up.
    EXPECT_NEAR(canvas->CanvasToScreen({0, 0}).x, c.screen.x / 2, 1e-3);
    EXPECT_NEAR(canvas->CanvasToScreen({0, 100}).y, c.screen.y / 2 - 100 * c.scale, 1e-3);
  }
}

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheElement) {
  // Pinned to the top-left corner by its own top-left corner, 20 right and 30 down.
  GameObject* badge = Element("Badge", nullptr, {20, -30}, {200, 100});
  UiRect* r = badge->GetComponent<UiRect>();
  r->SetAnchors({0, 1}, {0, 1});
  r->pivot = {0, 1};
  EXPECT_NEAR(r->LocalToScreen(r->Frame().Min())->x, Pixel({-940, 0}).x, 1e-3);
  EXPECT_NEAR(r->LocalToScreen(r->Frame().Max())->y, Pixel({0, 510}).y, 1e-3);
  EXPECT_TRUE(r->ContainsScreenPoint(Pixel({-850, 450})));
  EXPECT_FALSE(r->ContainsScreenPoint(Pixel({-850, 400})));

  // Stretched over its parent less a margin, whatever the parent's size.
  GameObject* frame = Element("Frame", badge, {0, 0}, {-40, -20});
  UiRect* f = frame->GetComponent<UiRect>();
  f->SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(f->Size(), Vec2(160, 80));
  r->sizeDelta = {300, 300};
  EXPECT_EQ(f->Size(), Vec2(260, 280));
  f->SetSize({100, 100});
  EXPECT_EQ(f->Size(), Vec2(100, 100));
}

TEST_F(LayoutTest, WorldPointsMapThroughTheCamera) {
  Camera* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 5;  // 72 pixels, 108 canvas units to a world unit
  camera->transform().SetPosition({2, 0});
  canvas->Layout({1280, 720});
  Vec2 p = canvas->WorldToCanvas(*camera, {3, 1});
  EXPECT_NEAR(p.x, 108, 1e-3);
  EXPECT_NEAR(p.y, 108, 1e-3);
  Vec2 back = canvas->CanvasToWorld(*camera, p);
  EXPECT_NEAR(back.x, 3, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST_F(LayoutTest, HitsFollowRotationAndScale) {
  GameObject* bar = Element("Bar", nullptr, {0, 0}, {400, 40});
  UiRect* r = bar->GetComponent<UiRect>();
  EXPECT_TRUE(r->ContainsScreenPoint(Pixel({150, 0})));
  bar->transform().SetLocalRotation(90);
  EXPECT_FALSE(r->ContainsScreenPoint(Pixel({150, 0})));
  EXPECT_TRUE(r->ContainsScreenPoint(Pixel({0, 150})));
  bar->transform().SetLocalScale({0, 0});  // scaled to nothing: hits nothing, no division by zero
  EXPECT_FALSE(r->ContainsScreenPoint(Pixel({0, 0})));
}

TEST_F(LayoutTest, SafeAreaAnchorsThePanelInsideTheInsets) {
  GameObject* panel = Element("Safe", nullptr, {0, 0}, {0, 0});
  Settings::Main().Set("safe_area_insets", "64,0,128,36");
  panel->AddComponent<SafeArea>();
  engine.RunFrames(1);
  UiRect* r = panel->GetComponent<UiRect>();
  EXPECT_NEAR(r->anchorMin.x, 64.0f / 1280, 1e-6);
  EXPECT_NEAR(r->anchorMin.y, 36.0f / 720, 1e-6);  // the bottom inset lifts the lower edge
  EXPECT_NEAR(r->anchorMax.x, 1 - 128.0f / 1280, 1e-6);
  EXPECT_NEAR(r->anchorMax.y, 1, 1e-6);
  Settings::Main().Set("safe_area_insets", "900,0,900,0");  // impossible: the whole screen
  engine.RunFrames(1);
  EXPECT_EQ(r->anchorMin, Vec2(0, 0));
  EXPECT_EQ(r->anchorMax, Vec2(1, 1));
  Settings::Main().Set("safe_area_insets", "");
}

}  // namespace
}  // namespace eng
