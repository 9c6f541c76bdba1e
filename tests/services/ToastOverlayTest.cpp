/*
 * Checks that ToastOverlay draws a message with its backing box while the toast lasts and draws
 * nothing afterwards.
 */
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "platform/core/Engine.h"
#include "platform/services/Toast.h"
#include "platform/services/ToastOverlay.h"

namespace eng {
namespace {

TEST(ToastOverlayTest, ShowsTheMessageForItsShortTimeThenNothing) {
  Engine engine;
  auto* overlay = engine.CreateObject("Toasts")->AddComponent<ToastOverlay>();
  RecordingRenderer r;
  Toast::Show("No internet connection!");
  overlay->DrawOverlay(r);
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].text, "No internet connection!");
  EXPECT_FALSE(r.triangles.empty());  // the backing box

  // The extra 0.1 s puts the second draw past the end of the toast rather than right on its edge.
  engine.RunSeconds(Toast::kShortSeconds + 0.1);
  r.Reset();
  overlay->DrawOverlay(r);
  EXPECT_TRUE(r.texts.empty());
  EXPECT_TRUE(r.triangles.empty());
}

}  // namespace
}  // namespace eng
