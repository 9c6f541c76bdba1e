#include "ServicesFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/HouseAdService.h"
#include "services/AdsManager.h"

namespace {

using Showing = eng::HouseAdService::Showing;

// What the house service tells its listener, in order.
class HouseAdServiceTest : public ServicesFixture {
 protected:
  HouseAdServiceTest() {
    house = engine.AddSystem<eng::HouseAdService>();
    auto note = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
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
  engine.RunSeconds(0.46);
  EXPECT_EQ(house->showing(), Showing::Interstitial);
  engine.RunSeconds(0.06);
  EXPECT_EQ(house->showing(), Showing::None);
  EXPECT_EQ(heard, (Heard{"ready", "opened", "show succeeded", "closed"}));

  heard.clear();
  eng::Settings::Main().Set("ads_auto_close_seconds", "0");
  house->LoadInterstitial();
  engine.RunFrames(1);
  house->ShowInterstitial("fa_pause_game");
  engine.RunSeconds(30);
  EXPECT_EQ(house->showing(), Showing::Interstitial);
  house->Close();
  engine.RunFrames(1);
  EXPECT_EQ(heard, (Heard{"ready", "opened", "show succeeded", "closed"}));
}

TEST_F(HouseAdServiceTest, AVideoPaysAtItsEndAndASkipPaysNothing) {
  eng::Settings::Main().Set("ads_video_seconds", "2");
  house->ShowRewardedVideo("ra_unlock_pet");
  EXPECT_FALSE(house->IsRewardedVideoAvailable());  // one ad at a time
  engine.RunSeconds(1);
  EXPECT_NEAR(house->SecondsLeft(), 1.0, 0.03);
  engine.RunSeconds(1.05);
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video ended", "rewarded ra_unlock_pet", "video closed"}));

  heard.clear();
  house->ShowRewardedVideo("ra_unlock_pet");
  engine.RunSeconds(0.5);
  house->Skip();
  engine.RunSeconds(3);
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video closed"}));

  heard.clear();
  eng::Settings::Main().Set("ads_rewarded_skip", "true");
  house->ShowRewardedVideo("ra_unlock_pet");
  engine.RunSeconds(3);
  EXPECT_EQ(heard, (Heard{"video opened", "video started", "video closed"}));
}

TEST_F(HouseAdServiceTest, SettingsDriveEveryFailure) {
  struct Case {
    const char* setting;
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
         eng::Engine::Get().RunFrames(1);
         h.ShowInterstitial("fa_x");
       },
       {"ready", "show failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    eng::Settings::Main().Clear();
    bool failWhenTrue = std::string(c.setting) == "ads_show_fail";
    eng::Settings::Main().Set(c.setting, failWhenTrue ? "true" : "false");
    heard.clear();
    c.act(*house);
    engine.RunSeconds(1);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(house->showing(), Showing::None);
  }
  eng::Settings::Main().Clear();
  house->LoadBanner();
  house->DisplayBanner();
  engine.RunFrames(1);
  EXPECT_TRUE(house->bannerVisible());
  house->HideBanner();
  EXPECT_FALSE(house->bannerVisible());
}

TEST_F(HouseAdServiceTest, TheAdsManagerContinuesAfterAHouseAdClosesHeadless) {
  auto* audio = engine.AddSystem<eng::AudioSystem>(true);
  StartManager(true);
  auto* ads = Start<AdsManager>("AdsManager");
  engine.RunSeconds(1.1);  // the start-up load
  int runs = 0;
  ads->ShowAdUnit([&] { ++runs; }, "fa_end_round");
  EXPECT_EQ(house->placement(), "fa_end_round");
  EXPECT_EQ(audio->masterVolume(), 0.0f);
  engine.RunSeconds(1.0 + 0.3 + 0.04);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(audio->masterVolume(), 1.0f);
}

}  // namespace
