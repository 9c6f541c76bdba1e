/*
 * Drives the house ad service through whole ads and checks the exact order of events its listener
 * hears. The first fixture hooks the events up to a list of words and steers the service by
 * settings and direct calls; the second adds input, UI and a headless renderer, so the same
 * endings are reached by taps, the back key and captured pixels. Events arrive while frames run,
 * so a test has to run at least one frame between an action and the check on what was heard. The
 * last test puts AdsManager on top and follows the game's continuation and the sound volume.
 */
#include "ServicesFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/services/HouseAdService.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"
#include "services/AdsManager.h"

namespace {

using Showing = eng::HouseAdService::Showing;

// What the house service tells its listener, in order.
class HouseAdServiceTest : public ServicesFixture {
 protected:
  HouseAdServiceTest() {
    house = engine.AddSystem<eng::HouseAdService>();
    // Makes a listener that appends one fixed word. The word is captured by value because the
    // returned closure is called long after this helper's argument is gone.
    auto note = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
    // The same for events that carry an error text, which is dropped so that the tests pin the
    // order of events and not the wording of errors.
    auto noteError = [this](std::string what) { return [this, what](const std::string&) { heard.push_back(what); }; };
    house->events.onInterstitialReady = note("ready");
    house->events.onInterstitialLoadFailed = noteError("load failed");
    house->events.onInterstitialOpened = note("opened");
    house->events.onInterstitialShowSucceeded = note("show succeeded");
    house->events.onInterstitialShowFailed = noteError("show failed");
    house->events.onInterstitialClosed = note("closed");
    house->events.onRewardedVideoOpened = note("video opened");
    house->events.onRewardedVideoStarted = note("video started");
    house->events.onRewardedVideoEnded = note("video ended");
    // The placement is kept here, so a test also sees which offer was paid.
    house->events.onRewardedVideoRewarded = [this](const std::string& p) { heard.push_back("rewarded " + p); };
    house->events.onRewardedVideoClosed = note("video closed");
    house->events.onRewardedVideoShowFailed = noteError("video show failed");
    house->events.onBannerLoaded = note("banner loaded");
    house->events.onBannerLoadFailed = noteError("banner load failed");
  }
  eng::HouseAdService* house = nullptr;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(HouseAdServiceTest, AnInterstitialClosesByItselfHeadlessOrByItsButton) {
  eng::Settings::Main().Set("ads_auto_close_seconds", "0.5");
  house->LoadInterstitial();
  EXPECT_TRUE(heard.empty());  // events come from the frame, never from the call
  engine.RunFrames(1);
  EXPECT_TRUE(house->IsInterstitialReady());
  house->ShowInterstitial("fa_end_round");
  EXPECT_FALSE(house->IsInterstitialReady());
  // The two runs bracket the half second: at 0.46 s the ad is still up, at 0.46 + 0.06 = 0.52 s it
  // has closed. The margins leave room for the length of a frame.
  engine.RunSeconds(0.46);
  EXPECT_EQ(house->showing(), Showing::Interstitial);
  engine.RunSeconds(0.06);
  EXPECT_EQ(house->showing(), Showing::None);
  EXPECT_EQ(heard, (Heard{"ready", "opened", "show succeeded", "closed"}));

  heard.clear();
  // Zero turns the automatic close off rather than closing at once, so after 30 seconds the ad
  // still waits for Close.
  eng::Settings::Main().Set("ads_auto_close_seconds", "0");
  house->LoadInterstitial();
  engine.RunFrames(1);
  house->ShowInterstitial("fa_pause_game");
  engine.RunSeconds(30);
  EXPECT_EQ(house->showing(), Showing::Interstitial);
  house->Close();
  // Close needs a frame after it before the closed event is checked.
  engine.RunFrames(1);
  EXPECT_EQ(heard, (Heard{"ready", "opened", "show succeeded", "closed"}));
}

TEST_F(HouseAdServiceTest, AVideoPaysAtItsEndAndASkipPaysNothing) {
  eng::Settings::Main().Set("ads_video_seconds", "2");
  // A rewarded video needs no load call first, unlike an interstitial.
  house->ShowRewardedVideo("ra_unlock_pet");
  EXPECT_FALSE(house->IsRewardedVideoAvailable());  // one ad at a time
  engine.RunSeconds(1);
  EXPECT_NEAR(house->SecondsLeft(), 1.0, 0.03);
  // This brings the total to 2.05 s, just past the 2 second video. The reward has to come after
  // the end and before the close.
  engine.RunSeconds(1.05);
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video ended", "rewarded ra_unlock_pet", "video closed"}));

  heard.clear();
  house->ShowRewardedVideo("ra_unlock_pet");
  engine.RunSeconds(0.5);
  house->Skip();
  // Only 1.5 s of the video were left at the skip, so running 3 more would bring out a late end or
  // reward if the skip had not cancelled them.
  engine.RunSeconds(3);
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video closed"}));

  heard.clear();
  // With this setting the video finishes as a skipped one without any call to Skip: no end and no
  // reward are heard, only the close.
  eng::Settings::Main().Set("ads_rewarded_skip", "true");
  house->ShowRewardedVideo("ra_unlock_pet");
  engine.RunSeconds(3);
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video closed"}));
}

TEST_F(HouseAdServiceTest, SettingsDriveEveryFailure) {
  struct Case {
    const char* setting;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // service as their argument.
    void (*act)(eng::HouseAdService&);
    Heard heard;
  };
  const Case cases[] = {
      {"ads_interstitial_available", [](eng::HouseAdService& h) { h.LoadInterstitial(); }, {"load failed"}},
      {"ads_banner_available", [](eng::HouseAdService& h) { h.LoadBanner(); }, {"banner load failed"}},
      {"ads_rewarded_available", [](eng::HouseAdService& h) { h.ShowRewardedVideo("ra_x"); }, {"video show failed"}},
      {"ads_show_fail", [](eng::HouseAdService& h) { h.ShowRewardedVideo("ra_x"); }, {"video show failed"}},
      {"ads_show_fail",
       [](eng::HouseAdService& h) {
         h.LoadInterstitial();
         // Without a capture the fixture's engine is out of reach, hence Engine::Get. The frame
         // delivers "ready" before the show is tried, so this row proves that a loaded ad can
         // still fail to show.
         eng::Engine::Get().RunFrames(1);
         h.ShowInterstitial("fa_x");
       },
       {"ready", "show failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Clearing first keeps the failure set by one row from leaking into the next.
    eng::Settings::Main().Clear();
    // The settings have opposite senses: the availability ones cause a failure when false,
    // ads_show_fail when true.
    bool failWhenTrue = std::string(c.setting) == "ads_show_fail";
    eng::Settings::Main().Set(c.setting, failWhenTrue ? "true" : "false");
    heard.clear();
    c.act(*house);
    engine.RunSeconds(1);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(house->showing(), Showing::None);
  }
}

// The player's side: what is on screen and the buttons on it.
class HouseAdScreenTest : public HouseAdServiceTest {
 protected:
  // The base constructor has already added the house service, so input, UI and rendering join an
  // engine that contains it. Headless rendering still gives Capture an image to read.
  HouseAdScreenTest() {
    input = eng::InstallInput(engine, true);
    eng::InstallUi(engine);
    render = eng::InstallRender(engine, eng::RenderOptions{.headless = true});
  }
  // Presses an object by name at its centre on the screen. A failed ASSERT leaves only this
  // helper, not the calling test, so the checks after a Tap still run.
  void Tap(const char* objectName) {
    eng::GameObject* o = engine.Find(objectName);
    ASSERT_NE(o, nullptr) << objectName;
    auto centre = o->GetComponent<eng::UiRect>()->ScreenCenter();
    ASSERT_TRUE(centre);
    input->InjectTouch(1, *centre, eng::TouchPhase::Began);
    // Both touch phases are queued before a frame runs; the frames after them let the press be
    // handled and its events be heard.
    input->InjectTouch(1, *centre, eng::TouchPhase::Ended);
    engine.RunFrames(2);
  }
  eng::Input* input = nullptr;
  eng::RenderSystem* render = nullptr;
};

TEST_F(HouseAdScreenTest, TheInterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
  house->LoadInterstitial();
  engine.RunFrames(1);
  house->ShowInterstitial("fa_end_round");
  engine.RunFrames(1);
  eng::Image shot = render->Capture();
  // Reads the red byte of a pixel: rows follow one another with four bytes per pixel, so (5, 5) is
  // at (5 * width + 5) * 4. The cast makes the product a size_t instead of an int.
  auto at = [&](int x, int y) { return shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4]; };
  EXPECT_LT(at(5, 5), 30);                                           // the dark backdrop at a corner
  EXPECT_NEAR(at(shot.width / 2, shot.height / 2 + 150), 0x22, 12);  // the card
  Tap("House Ad Close");
  EXPECT_EQ(house->showing(), Showing::None);
  EXPECT_EQ(heard, (Heard{"ready", "opened", "show succeeded", "closed"}));
  // The ad's objects are looked for one frame later, since the service's state changes before the
  // screen is sure to be cleared.
  engine.RunFrames(1);
  EXPECT_EQ(engine.Find("House Ad"), nullptr);
}

TEST_F(HouseAdScreenTest, TheVideoCountsDownAndItsSkipButtonPaysNothing) {
  eng::Settings::Main().Set("ads_video_seconds", "5");
  house->ShowRewardedVideo("ra_free_coin_menu");
  engine.RunSeconds(1.5);
  eng::GameObject* countdown = engine.Find("House Ad Countdown");
  ASSERT_NE(countdown, nullptr);
  // 5 - 1.5 leaves 3.5 seconds, and the label rounds up to 4.
  EXPECT_EQ(countdown->GetComponent<eng::Label>()->text, "Reward in 4");
  Tap("House Ad Skip");
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video closed"}));
}

TEST_F(HouseAdScreenTest, TheBackKeyClosesAnInterstitialAndSkipsAVideoWithoutPay) {
  house->LoadInterstitial();
  engine.RunFrames(1);
  house->ShowInterstitial("fa_end_round");
  engine.RunFrames(1);
  // Key down and key up both go in before the next frame, as a short press would.
  input->InjectKey("back", true);
  input->InjectKey("back", false);
  engine.RunFrames(2);
  EXPECT_EQ(house->showing(), Showing::None);
  EXPECT_EQ(heard, (Heard{"ready", "opened", "show succeeded", "closed"}));

  heard.clear();
  house->ShowRewardedVideo("ra_free_coin_menu");
  engine.RunFrames(1);
  input->InjectKey("back", true);
  input->InjectKey("back", false);
  engine.RunFrames(2);
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video closed"}));
}

TEST_F(HouseAdScreenTest, TheBannerShowsOnceLoadedAndGoesWhenHidden) {
  // Asking for the banner before it is loaded shows nothing, but the wish is remembered: the load
  // below brings the banner up without a second DisplayBanner.
  house->DisplayBanner();
  engine.RunFrames(2);
  EXPECT_EQ(engine.Find("House Banner"), nullptr);
  house->LoadBanner();
  engine.RunFrames(2);
  EXPECT_NE(engine.Find("House Banner"), nullptr);
  // Its caption sits inside the strip, centred on it, not on its top edge over the arena.
  auto strip = engine.Find("House Banner Strip")->GetComponent<eng::UiRect>()->ScreenCenter();
  auto caption = engine.Find("House Banner Text")->GetComponent<eng::UiRect>()->ScreenCenter();
  ASSERT_TRUE(strip && caption);
  EXPECT_NEAR(caption->y, strip->y, 1);
  EXPECT_NEAR(caption->x, strip->x, 1);
  house->HideBanner();
  engine.RunFrames(2);
  EXPECT_EQ(engine.Find("House Banner"), nullptr);
}

// Uses the fixture without input, UI or renderer, so there is no button to press and the ad has to
// end by itself.
TEST_F(HouseAdServiceTest, TheAdsManagerContinuesAfterAHouseAdClosesHeadless) {
  auto* audio = engine.AddSystem<eng::AudioSystem>(true);
  StartManager(true);
  auto* ads = Start<AdsManager>("AdsManager");
  engine.RunSeconds(1.1);  // the start-up load
  int runs = 0;
  ads->ShowAdUnit([&] { ++runs; }, "fa_end_round");
  EXPECT_EQ(house->placement(), "fa_end_round");
  // The sound is muted as soon as the ad is shown, before any frame has run.
  EXPECT_EQ(audio->masterVolume(), 0.0f);
  // Nothing here calls Close, so within these 1.34 seconds the ad must end, the continuation must
  // run exactly once and the volume must come back.
  engine.RunSeconds(1.0 + 0.3 + 0.04);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(audio->masterVolume(), 1.0f);
}

}  // namespace
