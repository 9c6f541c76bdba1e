/*
 * Drives AdsManager against a fake ad service and simulated time, checking when ads load, when the
 * caller's continuation runs and what analytics lines go out. A test requests an ad, then fires
 * the service's events by hand to play the part of the ad closing, failing or paying a reward.
 * Time moves only through RunFrames and RunSeconds, so waits of minutes are exact and quick. The
 * fake's recorded load times, shown positions and counters are compared with the expected
 * schedule.
 */
#include <cmath>

#include "FakeAdService.h"
#include "ServicesFixture.h"
#include "platform/audio/AudioSystem.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"

namespace {

class AdsManagerTest : public ServicesFixture {
 public:  // the case table below steers the fixture
  // Both systems are added before any manager starts.
  AdsManagerTest() {
    service = engine.AddSystem<FakeAdService>();
    audio = engine.AddSystem<eng::AudioSystem>(true);
  }

  // The manager after its start-up; by default with an interstitial loaded.
  AdsManager* StartAds(bool loadSucceeds = true) {
    StartManager(true);
    // Set before the manager starts, because its first load comes during the run below.
    service->interstitialLoadsFail = !loadSucceeds;
    ads = Start<AdsManager>("AdsManager");
    // Long enough for the first interstitial load at 1.0 s, and short of the first banner load at
    // 2.0 s. Later run lengths in the tests count from this 1.1 s mark.
    engine.RunSeconds(1.1);
    Lines().clear();
    return ads;
  }
  RemoteConfigControl* Remote() {
    // Created on first use and then reused, so a test can set a value before StartAds or in the
    // middle of a run.
    if (!remote) remote = Start<RemoteConfigControl>("RemoteConfigControl");
    return remote;
  }
  void Frames(int n) { engine.RunFrames(n); }
  void Seconds(double s) { engine.RunSeconds(s); }
  static std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    // Rounded to hundredths so that times accumulated over frames compare equal to whole seconds.
    // N times give N - 1 gaps, and an empty list or a single time gives none.
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round((times[i] - times[i - 1]) * 100) / 100);
    return gaps;
  }

  FakeAdService* service = nullptr;
  eng::AudioSystem* audio = nullptr;
  AdsManager* ads = nullptr;
  RemoteConfigControl* remote = nullptr;
};

TEST_F(AdsManagerTest, StartUpInitialisesWithTheAppKeyAndNeverLogsIt) {
  eng::Settings::Main().Set("ads_app_key", "1a2b3c4d");
  StartAds();
  EXPECT_EQ(service->appKey, "1a2b3c4d");
  EXPECT_EQ(ads->adsID, "1a2b3c4d");
  EXPECT_FALSE(Logged("1a2b3c4d"));
  ASSERT_EQ(service->interstitialLoads.size(), 1u);
  EXPECT_NEAR(service->interstitialLoads[0], 1.0, 0.03);
}

TEST_F(AdsManagerTest, OneManagerForTheWholeApp) {
  StartAds();
  eng::Ref<AdsManager> second;
  {
    // Held in a batch: outside a frame a destroyed object is freed at once.
    eng::Engine::BuildBatch batch(engine);
    second = Start<AdsManager>("AdsManager 2");
  }
  engine.RegisterScene("Other", [] {});
  engine.LoadScene("Other");
  Frames(1);
  // The second manager removes itself and the first outlives the scene change. The pause below is
  // then recorded once, through the survivor.
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsManager::instance.get(), ads);
  ads->OnApplicationPause(true);
  EXPECT_EQ(service->pauses, std::vector<bool>{true});
}

struct ContinuationCase {
  const char* name;
  void (*act)(AdsManagerTest&, std::function<void()> done);
  // How often the continuation must run. Only the case with two requests expects 2.
  int runs;
  size_t shown;
  size_t events;  // analytics lines sent
  size_t loads;   // interstitial loads, the one at start-up included
};

class ContinuationTest : public AdsManagerTest, public ::testing::WithParamInterface<ContinuationCase> {};

TEST_P(ContinuationTest, RunsExactlyOnceWhateverHappens) {
  StartAds();
  int runs = 0;
  GetParam().act(*this, [&runs] { ++runs; });
  // Covers the 0.3 s between an ad's close and its continuation, and leaves time for a second run
  // to show up if there were one.
  engine.RunSeconds(1);
  EXPECT_EQ(runs, GetParam().runs);
  EXPECT_EQ(service->shownInterstitials.size(), GetParam().shown);
  // Holds for the cases that never showed an ad as well as for those that muted the game and had
  // to restore it.
  EXPECT_EQ(audio->masterVolume(), 1.0f);
  EXPECT_EQ(Lines().size(), GetParam().events) << ::testing::PrintToString(Lines());
  EXPECT_EQ(service->interstitialLoads.size(), GetParam().loads);
}

const ContinuationCase kContinuationCases[] = {
    {"SwitchedOff",
     [](AdsManagerTest& t, std::function<void()> done) {
       t.Remote()->fullads_enable = 0;
       t.ads->ShowAdUnit(done, "fa_pause_game");
     },
     1, 0, 0, 1},
    {"InsideTheInterval",
     [](AdsManagerTest& t, std::function<void()> done) {
       t.ads->doneAdsInterval = false;
       t.ads->ShowAdUnit(done, "fa_pause_game");
     },
     1, 0, 0, 1},
    {"NoneReady",
     [](AdsManagerTest& t, std::function<void()> done) {
       // The two lines are the not-ready event and the impression. The load count stays at 1, so a
       // request that finds nothing ready does not itself start a load.
       t.service->interstitialReady = false;
       t.ads->ShowAdUnit(done, "fa_pause_game");
     },
     1, 0, 2, 1},
    {"ShowFails",
     [](AdsManagerTest& t, std::function<void()> done) {
       t.ads->ShowAdUnit(done, "fa_pause_game");
       // A failed show still continues the game and loads the next ad, hence 1 run and 2 loads.
       t.service->events.onInterstitialShowFailed("broken");
     },
     1, 1, 2, 2},
    {"ClosedTwice",
     [](AdsManagerTest& t, std::function<void()> done) {
       t.ads->ShowAdUnit(done, "fa_pause_game");
       // One close sends three lines: the closed event, the same event with the position appended,
       // and the impression. A total of 3 therefore means the second close added nothing.
       t.service->events.onInterstitialClosed();
       t.service->events.onInterstitialClosed();
     },
     1, 1, 3, 2},
    {"ClosedThenFailed",  // the first end counts
     [](AdsManagerTest& t, std::function<void()> done) {
       t.ads->ShowAdUnit(done, "fa_pause_game");
       t.service->events.onInterstitialClosed();
       t.service->events.onInterstitialShowFailed("late");
     },
     1, 1, 3, 2},
    {"ClosedAgainAfterItsContinuation",
     [](AdsManagerTest& t, std::function<void()> done) {
       t.ads->ShowAdUnit(done, "fa_pause_game");
       t.service->events.onInterstitialClosed();
       // Half a second lets the 0.3 s continuation run first, so the repeated close arrives with
       // nothing left to continue.
       t.Seconds(0.5);
       t.service->events.onInterstitialClosed();
     },
     1, 1, 3, 2},
    {"SecondRequestWhileOpen",  // both continuations run, the second at once, and it reports no failure
     [](AdsManagerTest& t, std::function<void()> done) {
       t.ads->ShowAdUnit(done, "fa_story_mode", true);
       // Marked ready again so that the open ad, not a lack of ads, is what turns the second
       // request away. The interval is ruled out too, by passing true.
       t.service->interstitialReady = true;
       t.ads->ShowAdUnit(done, "fa_story_mode", true);
       t.service->events.onInterstitialClosed();
     },
     2, 1, 3, 2},
};

INSTANTIATE_TEST_SUITE_P(Ads, ContinuationTest, ::testing::ValuesIn(kContinuationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AShownInterstitialMutesTheGameAndContinuesAThirdOfASecondAfterItCloses) {
  StartAds();
  int runs = 0;
  ads->ShowAdUnit([&] { ++runs; }, "fa_end_round");
  EXPECT_EQ(service->shownInterstitials, std::vector<std::string>{"fa_end_round"});
  EXPECT_EQ(audio->masterVolume(), 0.0f);
  EXPECT_FALSE(ads->doneAdsInterval);
  // These 0.2 s with the ad open do not count towards the delay. Fifteen more frames of 0.02 s are
  // still needed after the close.
  Frames(10);
  service->events.onInterstitialClosed();
  EXPECT_EQ(audio->masterVolume(), 1.0f);
  Frames(14);
  EXPECT_EQ(runs, 0);  // 0.28 s after the close
  Frames(1);
  EXPECT_EQ(runs, 1);                                // 0.3 s
  EXPECT_EQ(service->interstitialLoads.size(), 2u);  // the next one
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          R"({"event":"InterstitialAdClosedEvent","params":{}})",
          R"({"event":"InterstitialAdClosedEvent_fa_end_round","params":{}})",
          R"({"event":"ads_impress","params":{"action_name":"force_ads","status_Ad_position":"fa_end_round","status_Ads":"True","status_internet":"1"}})",
      }));

  Lines().clear();
  // Passes true because the ad just shown has started the interval. A failed show sends two lines,
  // as it has no event with the position appended.
  ads->ShowAdUnit([] {}, "fa_pause_game", true);
  service->events.onInterstitialShowFailed("broken");
  engine.RunSeconds(0.4);
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          R"({"event":"InterstitialAdShowFailedEvent","params":{}})",
          R"({"event":"ads_impress","params":{"action_name":"force_ads","status_Ad_position":"fa_pause_game","status_Ads":"False","status_internet":"1"}})",
      }));
}

TEST_F(AdsManagerTest, RequestsInsideTheIntervalAreSkippedUnlessTheyIgnoreIt) {
  StartAds();
  Remote()->ads_interval = 10;
  ads->ShowAdUnit([] {}, "fa_end_round");
  service->events.onInterstitialClosed();
  // Lets the next interstitial load while the 10 s interval is still running, so the skip below
  // can only come from the interval.
  engine.RunSeconds(1);
  ASSERT_TRUE(service->interstitialReady);

  int skipped = 0;
  ads->ShowAdUnit([&] { ++skipped; }, "fa_click_emoji");
  EXPECT_EQ(skipped, 1);
  EXPECT_TRUE(Logged("miss time"));
  // The position is recorded even for a request that is skipped.
  EXPECT_EQ(AdsManager::forceAdsPosition, "fa_click_emoji");
  EXPECT_EQ(service->shownInterstitials.size(), 1u);

  ads->ShowAdUnit([] {}, "fa_story_mode", true);
  EXPECT_EQ(service->shownInterstitials.size(), 2u);
  service->events.onInterstitialClosed();
  // This reaches 10.2 s after the second close, and the step below reaches 10.4 s. The interval
  // ends in between, which fits 10 s counted from the continuation at 0.3 s. Had the first ad's
  // interval still applied, it would have ended about a second earlier.
  engine.RunSeconds(0.3 + 9.9);
  EXPECT_FALSE(ads->doneAdsInterval);  // the interval starts again from the last close
  engine.RunSeconds(0.2);
  EXPECT_TRUE(ads->doneAdsInterval);
}

TEST_F(AdsManagerTest, NoInterstitialReadyContinuesAndReportsItEvenBeforeAnalyticsAreReady) {
  StartAds(false);
  manager->firebaseIsReady = false;
  int runs = 0;
  ads->ShowAdUnit([&] { ++runs; }, "fa_close_setting");
  // No frame has run since the request, so with no ad to wait for the continuation is called
  // directly.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Lines(), std::vector<std::string>{R"({"event":"InterstitialNotReady","params":{}})"});
  manager->firebaseIsReady = true;
  Lines().clear();
  ads->ShowAdUnit([] {}, "fa_close_setting");
  EXPECT_EQ(Lines().size(), 2u);  // and the impression once analytics are ready
}

TEST_F(AdsManagerTest, FailedLoadsBackOffByFiveSecondsUpToThirtyFive) {
  StartAds(false);
  // The loads fall at 1, 6, 16, 31, 51, 76, 106, 141 and 176 s, and this run ends at 176.2 s. That
  // makes nine loads and eight gaps, the last two at the 35 s limit.
  engine.RunSeconds(5 + 10 + 15 + 20 + 25 + 30 + 35 + 35 + 0.1);
  EXPECT_EQ(Gaps(service->interstitialLoads), (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 35}));
  service->interstitialLoadsFail = false;
  // The next try is due at 211 s and succeeds, which sets the wait back to 0.
  engine.RunSeconds(35);
  EXPECT_EQ(ads->waitFailTime, 0);
  EXPECT_TRUE(ads->IsReadyFullAds());
}

TEST_F(AdsManagerTest, OfflineLoadsWaitLikeFailuresAndResumeWithTheNetwork) {
  eng::Settings::Main().Set("offline", "true");
  StartAds();
  // The tries at 1, 6 and 16 s find no network and never reach the service, but they lengthen the
  // wait as failures do. The next one is due at 31 s, so the 15 s run below just includes it.
  engine.RunSeconds(5 + 10 + 0.1);
  EXPECT_TRUE(service->interstitialLoads.empty());
  eng::Settings::Main().Set("offline", "false");
  engine.RunSeconds(15);
  EXPECT_EQ(service->interstitialLoads.size(), 1u);
  EXPECT_TRUE(ads->IsReadyFullAds());
}

TEST_F(AdsManagerTest, FailedBannersRetryAfterDoublingWaitsUpToSixtyFourSeconds) {
  service->bannerLoadsFail = true;
  StartAds();
  // The leading 1 brings the clock to the first load at 2 s. After failed attempt n the wait is 2
  // to the power n seconds, held at 64 from the sixth on, so the eight loads fall at 2, 4, 8, 16,
  // 32, 64, 128 and 192 s.
  engine.RunSeconds(1 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 0.1);
  ASSERT_FALSE(service->bannerLoads.empty());
  EXPECT_NEAR(service->bannerLoads[0], 2.0, 0.03);
  EXPECT_EQ(Gaps(service->bannerLoads), (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(ads->bannerRetryAttempt, 8);
  service->bannerLoadsFail = false;
  engine.RunSeconds(64);
  EXPECT_EQ(ads->bannerRetryAttempt, 0);
}

TEST_F(AdsManagerTest, ASwitchedOffBannerIsNeverLoadedOrShown) {
  // Set before the manager starts, so the switch is already off when the first banner load would
  // come.
  Remote()->banner_enable_2 = 0;
  StartAds();
  engine.RunSeconds(3);
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_TRUE(service->bannerLoads.empty());
  EXPECT_EQ(service->bannerDisplays, 0);
  // Hiding still reaches the service with the banner switched off; loading and showing do not.
  EXPECT_EQ(service->bannerHides, 1);
  EXPECT_TRUE(Logged("hide banner"));
}

TEST_F(AdsManagerTest, ABannerHiddenBeforeItFirstLoadsStaysHiddenUntilShown) {
  StartAds();
  ads->HideBanner();  // a screen covering the screen opened before the banner's first check
  // Runs to 2.6 s, past the banner load at 2.0 s. The banner loads but waits for ShowBanner to
  // appear.
  engine.RunSeconds(1.5);
  EXPECT_EQ(service->bannerLoads.size(), 1u);
  EXPECT_EQ(service->bannerDisplays, 0);
  ads->ShowBanner();
  EXPECT_EQ(service->bannerDisplays, 1);
}

TEST_F(AdsManagerTest, ARewardIsPaidOnceAfterTheRewardEventAndRestartsTheInterval) {
  StartAds();
  // An interstitial just closed: videos do not wait for the interval.
  ads->ShowAdUnit([] {}, "fa_end_round");
  service->events.onInterstitialClosed();
  engine.RunSeconds(0.4);
  Lines().clear();

  int paid = 0;
  ads->ShowRewardVideo([&] { ++paid; }, "ra_free_coin_menu");
  EXPECT_EQ(service->shownVideos, std::vector<std::string>{"ra_free_coin_menu"});
  EXPECT_EQ(audio->masterVolume(), 0.0f);
  engine.RunSeconds(5);
  // Forced to true so that finding it false after the payment proves the reward restarted the
  // interval.
  ads->doneAdsInterval = true;
  service->events.onRewardedVideoRewarded("ra_free_coin_menu");
  service->events.onRewardedVideoClosed();
  EXPECT_EQ(audio->masterVolume(), 1.0f);
  Frames(14);
  EXPECT_EQ(paid, 0);
  Frames(1);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(ads->doneAdsInterval);
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          R"({"event":"RewardedVideoAdRewardedEvent","params":{}})",
          R"({"event":"RewardedVideoAdRewardedEvent_ra_free_coin_menu","params":{}})",
          R"({"event":"ads_impress","params":{"action_name":"ads_reward","status_Ad_position":"ra_free_coin_menu","status_Ads":"True","status_internet":"1"}})",
      }));
  service->events.onRewardedVideoRewarded("ra_free_coin_menu");  // a stray second reward pays nothing
  engine.RunSeconds(1);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, NoVideoOrAnUnfinishedOneRunsNoCallback) {
  StartAds();
  int paid = 0;
  ads->ShowRewardVideo([&] { ++paid; }, "ra_unlock_pet");
  // Closed without a reward event: nothing is paid and no line is sent.
  service->events.onRewardedVideoClosed();
  engine.RunSeconds(1);
  EXPECT_TRUE(Lines().empty());

  ads->ShowRewardVideo([&] { ++paid; }, "ra_unlock_pet");
  service->events.onRewardedVideoShowFailed("broken");
  engine.RunSeconds(1);
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          R"({"event":"RewardedVideoAdShowFailedEvent","params":{}})",
          R"({"event":"ads_impress","params":{"action_name":"ads_reward","status_Ad_position":"ra_unlock_pet","status_Ads":"False","status_internet":"1"}})",
      }));

  Lines().clear();
  service->rewardedAvailable = false;
  // With analytics not ready, only the not-ready event goes out and the impression is left out.
  manager->firebaseIsReady = false;
  ads->ShowRewardVideo([&] { ++paid; }, "ra_try_weapon");
  engine.RunSeconds(1);
  EXPECT_EQ(paid, 0);
  // Still the two videos from above, so the third request never reached the service, though its
  // position is recorded.
  EXPECT_EQ(service->shownVideos.size(), 2u);
  EXPECT_EQ(Lines(), std::vector<std::string>{R"({"event":"RewardedVideoAdNotReady","params":{}})"});
  ASSERT_NE(eng::Toast::Current(engine.time.realTime), nullptr);
  EXPECT_EQ(*eng::Toast::Current(engine.time.realTime), "No internet connection!");
  EXPECT_EQ(AdsManager::rewardAdsPosition, "ra_try_weapon");
}

}  // namespace
