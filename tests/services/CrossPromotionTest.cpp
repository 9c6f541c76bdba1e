// The cross-promotion button and the iOS switch, read from the remote switches.
#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/IOSDisable.h"
#include "services/MoreGame.h"
#include "services/TrackerController.h"

namespace {

// The switches are read through a static pointer, so the destructor clears it; otherwise the next
// test would start with a pointer into an engine that is gone.
class CrossPromotionTest : public ServicesFixture {
 protected:
  ~CrossPromotionTest() override { RemoteConfigControl::instance = nullptr; }
  // May be called again within one test: each call starts a fresh control and points the static
  // instance at it, so components added afterwards read the newest values.
  void Switches(int moreGame, int ios) {
    auto* control = Start<RemoteConfigControl>("RemoteConfigControl");
    RemoteConfigControl::instance = control;
    control->more_game = moreGame;
    control->ios = ios;
  }
};

TEST_F(CrossPromotionTest, MoreGameShowsAPromotedGameOnlyWhileTheSwitchIsOn) {
  Switches(0, 0);
  eng::GameObject* off = engine.CreateObject("off");
  off->AddComponent<eng::Button>();
  off->AddComponent<MoreGame>();
  // No frame runs between adding MoreGame and this check, so the object must already be off once
  // the component has been added.
  EXPECT_FALSE(off->activeSelf());

  Switches(1, 0);
  StartManager(true);
  Start<TrackerController>("TrackerController");
  eng::GameObject* on = engine.CreateObject("on");
  auto* button = on->AddComponent<eng::Button>();
  auto* more = on->AddComponent<MoreGame>();
  ASSERT_TRUE(on->activeSelf());
  EXPECT_FALSE(more->chosenPackage.empty());
  // Start-up may have written lines of its own; clearing them lets the size check below count the
  // click alone.
  Lines().clear();
  button->OnPointerClick({});
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find("More_Game"), std::string::npos);
  EXPECT_NE(Lines()[0].find(more->chosenPackage), std::string::npos);
  // The equals sign inside the referrer is written %3D, so utm_source stays part of the referrer's
  // value and is not read as a separate query parameter.
  EXPECT_EQ(MoreGame::StoreLink("com.skirmora.sprint"),
            "https://play.google.com/store/apps/details?id=com.skirmora.sprint&referrer=utm_source%3Dparagon");
}

TEST_F(CrossPromotionTest, IOSDisableHidesItsObjectsOnlyOnAnIOSBuildWithTheSwitchOff) {
  struct Case {
    const char* iosBuild;
    int ios;
    bool hidden;
  };
  for (const Case& c : {Case{"true", 0, true}, Case{"true", 1, false}, Case{"false", 0, false}}) {
    SCOPED_TRACE(std::string(c.iosBuild) + " " + std::to_string(c.ios));
    eng::Settings::Main().Set("ios_build", c.iosBuild);
    Switches(0, c.ios);
    eng::GameObject* shop = nullptr;
    {
      eng::Engine::BuildBatch batch(engine);  // the fields are set before it starts, as a template sets them
      eng::GameObject* panel = engine.CreateObject("panel");
      shop = engine.CreateObject("shop");
      shop->SetParent(panel);
      panel->AddComponent<IOSDisable>()->objects = {"shop"};
    }
    // activeSelf looks at the shop's own flag, so hiding the panel that holds it would not satisfy
    // the first case.
    EXPECT_EQ(shop->activeSelf(), !c.hidden);
  }
}

}  // namespace
