#include <gtest/gtest.h>

#include "platform/render/CastCache.h"
#include "platform/render/Drawable.h"

namespace eng::test {

namespace {

class DrawnAfter : public Component, public OverlayDrawable {
  void DrawOverlay(Renderer&) override {}
};
// The drawable first, so it sits before the component inside the object.
class DrawnFirst : public OverlayDrawable, public Component {
  void DrawOverlay(Renderer&) override {}
  double padding = 0;
};
class NotDrawn : public Component {};

}  // namespace

// Every class, seen the first time or again, gives what dynamic_cast gives.
TEST(CastCacheTest, FindsTheBaseWhereverTheClassHoldsItAndNothingInOthers) {
  DrawnAfter a1, a2;
  DrawnFirst f1, f2;
  NotDrawn n1, n2;
  CastCache<OverlayDrawable> casts;
  for (int round = 0; round < 2; ++round) {
    for (Component* c : {static_cast<Component*>(&a1), static_cast<Component*>(&f1), static_cast<Component*>(&n1),
                         static_cast<Component*>(&a2), static_cast<Component*>(&f2), static_cast<Component*>(&n2)})
      EXPECT_EQ(casts.Find(*c), dynamic_cast<OverlayDrawable*>(c)) << typeid(*c).name() << " round " << round;
  }
}

}  // namespace eng::test
