#include <gtest/gtest.h>

#include <cmath>

#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "screens/common/AnimationPopup.h"

namespace {

struct Kind {
  TypePopup type;
  char axis;  // 's' scale, 'x', 'y'
  float from, showBump, hideBump, to;
};

// Each kind: where it starts, where its short show leg turns, where its short hide leg turns, and
// where it ends hidden. Kinds without bumps turn at rest.
const Kind kKinds[] = {
    {TypePopup::Scale, 's', 0, 1.1f, 1.1f, 0},
    {TypePopup::LeftToRight, 'x', -2200, 100, -100, 2200},
    {TypePopup::RightToLeft, 'x', 2200, -100, 100, -2200},
    {TypePopup::UpToDown, 'y', 1200, -100, 100, -1200},
    {TypePopup::DownToUp, 'y', -1200, 100, -100, 1200},
    {TypePopup::LeftToRightDefault, 'x', -2200, 0, 0, 2200},
    {TypePopup::RightToLeftDefault, 'x', 2200, 0, 0, -2200},
    {TypePopup::UpToDownDefault, 'y', 1200, 0, 0, -1200},
    {TypePopup::DownToUpDefault, 'y', -1200, 0, 0, 1200},
};

float Read(const eng::GameObject& o, char axis) {
  const eng::Transform& t = o.transform();
  return axis == 's' ? t.localScale().x : axis == 'x' ? t.localPosition().x : t.localPosition().y;
}

TEST(AnimationPopup, EveryKindShowsAndHidesAsItsTableSays) {
  for (const Kind& k : kKinds) {
    eng::Engine engine;
    skirmora::InstallGame(engine, true);
    eng::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* popup = engine.CreateObject("Popup", canvas);
    popup->AddComponent<eng::UiRect>();
    popup->SetActive(false);
    AnimationPopup* animator = AnimationPopup::Instance();
    SCOPED_TRACE(static_cast<int>(k.type));

    animator->ShowPopup(*popup, k.type, 0.2f);
    EXPECT_TRUE(popup->activeSelf()) << "a show activates first";
    engine.RunFrames(1);
    EXPECT_NEAR(Read(*popup, k.axis), k.from, std::fabs(k.from - k.showBump) * 0.15f + 0.01f);
    engine.SetTimeScale(0);  // popups move on real time, also while the game is paused
    engine.RunFrames(9);
    EXPECT_NEAR(Read(*popup, k.axis), k.showBump, 0.02f * std::fabs(k.from) + 0.01f) << "the show's long leg";
    engine.RunFrames(6);
    EXPECT_NEAR(Read(*popup, k.axis), k.axis == 's' ? 1 : 0, 1e-3f) << "at rest";

    animator->ShowPopup(*popup, k.type, 0.2f);
    EXPECT_NEAR(Read(*popup, k.axis), k.axis == 's' ? 1 : 0, 1e-3f) << "a second show of a shown popup does nothing";

    animator->HidePopup(*popup, k.type, 0.2f);
    engine.RunFrames(5);
    if (k.hideBump != 0) {
      EXPECT_NEAR(Read(*popup, k.axis), k.hideBump, 0.02f * std::fabs(k.to) + 0.01f) << "the hide's short leg";
    }
    engine.RunFrames(12);
    EXPECT_NEAR(Read(*popup, k.axis), k.to, 1e-3f);
    EXPECT_FALSE(popup->activeSelf()) << "every hide ends by deactivating";
  }
}

// A hide during the show, and a show during the hide, turn the popup round: it always ends fully
// shown or fully hidden, never stuck half-way.
TEST(AnimationPopup, TurningRoundMidwayEndsInAWholeState) {
  eng::Engine engine;
  skirmora::InstallGame(engine, true);
  eng::GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* popup = engine.CreateObject("Popup", canvas);
  popup->AddComponent<eng::UiRect>();
  AnimationPopup* animator = AnimationPopup::Instance();

  animator->ShowPopup(*popup, TypePopup::Scale);
  engine.RunFrames(5);
  animator->HidePopup(*popup, TypePopup::Scale);
  EXPECT_FALSE(animator->IsShown(*popup));
  engine.RunFrames(30);
  EXPECT_FALSE(popup->activeSelf());

  animator->ShowPopup(*popup, TypePopup::Scale);
  engine.RunFrames(20);
  animator->HidePopup(*popup, TypePopup::Scale);
  engine.RunFrames(3);
  animator->ShowPopup(*popup, TypePopup::Scale);
  engine.RunFrames(30);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_NEAR(popup->transform().localScale().x, 1, 1e-3f);
  EXPECT_EQ(animator->TopPopup(), popup);
}

}  // namespace
