/*
 * Drives interstitials, rewarded videos and the banner through the platform's ad service and turns
 * its event callbacks into game continuations. A show request checks its conditions, stores the
 * caller's continuation in a static slot, mutes the game and hands over to the service; the
 * matching event later starts a routine that waits briefly, empties the slot and runs it. Both
 * kinds of full-screen ad restart the same interval, which holds back later interstitials. Failed
 * loads retry through delayed routines whose waits grow to a ceiling. Handlers must be registered
 * before the first load, or its result would go unnoticed.
 */
#include "services/AdsManager.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Toast.h"
#include "services/Constant.h"
#include "services/RemoteConfigControl.h"

using Tessera::Constant;

namespace {

// The two "not ready" events go to the service whether analytics are ready or not.
void LogDirect(const std::string& eventName) {
  if (eng::AnalyticsService* analytics = eng::AnalyticsService::Find()) analytics->LogEvent(eventName);
}

// Calling an empty std::function throws, so a caller that passes no continuation is handled here.
// Without the check, FinishInterstitial would stop before restarting the interval and loading the
// next ad.
void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

// A duplicate returns before touching the static continuations, so one that the first instance
// still holds is not lost.
void AdsManager::OnCreated() {
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
  actionRewarded = nullptr;
  actionFullAds = nullptr;
  adsID = eng::Settings::Main().GetString("ads_app_key");
}

void AdsManager::OnFirstFrame() {
  if (eng::AdService* ads = eng::AdService::Find()) {
    ads->Init(adsID);
    RegisterEvents();
  }
  Invoke([this] { LoadInterstitial(); }, 1);
  Invoke([this] { CheckBanner(); }, 2);
}

void AdsManager::OnApplicationPause(bool paused) {
  if (eng::AdService* ads = eng::AdService::Find()) ads->SetPaused(paused);
}

// Requires an ad service: the result of Find() is used unchecked, so call this only after a
// successful lookup, as OnFirstFrame does.
void AdsManager::RegisterEvents() {
  eng::AdService::Events& e = eng::AdService::Find()->events;
  // The service may outlive this manager: every handler checks that it is still there.
  eng::Ref<AdsManager> self(this);
  e.onInterstitialReady = [self] {
    if (self) self->waitFailTime = 0;
  };
  e.onInterstitialLoadFailed = [self](const std::string& error) {
    eng::Log::Info("ads: interstitial load failed: {}", error);
    if (self) self->OnInterstitialLoadFailed();
  };
  e.onInterstitialClosed = [self] {
    if (self) self->EndInterstitial(true);
  };
  e.onInterstitialShowFailed = [self](const std::string& error) {
    eng::Log::Info("ads: interstitial show failed: {}", error);
    if (self) self->EndInterstitial(false);
  };
  e.onInterstitialOpened = [] { eng::Log::Debug("ads: interstitial opened"); };
  e.onInterstitialShowSucceeded = [] { eng::Log::Debug("ads: interstitial show succeeded"); };
  e.onInterstitialClicked = [] { eng::Log::Debug("ads: interstitial clicked"); };
  e.onRewardedVideoOpened = [] { eng::Log::Debug("ads: rewarded video opened"); };
  e.onRewardedVideoStarted = [] { eng::Log::Debug("ads: rewarded video started"); };
  e.onRewardedVideoEnded = [] { eng::Log::Debug("ads: rewarded video ended"); };
  e.onRewardedVideoAvailabilityChanged = [](bool available) {
    eng::Log::Debug("ads: rewarded video available: {}", available);
  };
  e.onRewardedVideoRewarded = [self](const std::string& placement) {
    if (self) self->StartRoutine(self->PayReward(placement));
  };
  // Closing only restores the sound. Payment hangs on the rewarded event, so a video closed before
  // its reward pays nothing.
  e.onRewardedVideoClosed = [self] {
    if (self) self->SetVolume(1);
  };
  e.onRewardedVideoShowFailed = [self](const std::string& error) {
    eng::Log::Info("ads: rewarded video show failed: {}", error);
    if (!self) return;
    self->SetVolume(1);
    Constant::LogFirebaseEvent("RewardedVideoAdShowFailedEvent");
    Constant::LogAdsImpression(true, rewardAdsPosition, false);
  };
  e.onBannerLoaded = [self] {
    if (self) self->bannerRetryAttempt = 0;
  };
  e.onBannerLoadFailed = [self](const std::string& error) {
    if (!self) return;
    self->bannerRetryAttempt += 1;
    // The wait doubles with each failure and stops growing at the sixth: 2, 4, 8, 16, 32, then 64
    // seconds from there on. A successful load resets the count, so the next failure waits 2
    // seconds again.
    float wait = static_cast<float>(1 << std::min(6, self->bannerRetryAttempt));
    eng::Log::Info("ads: banner load failed ({}); again in {} s", error, wait);
    self->StartRoutine(self->RecheckBannerAfter(wait));
  };
}

// Interstitials -----------------------------------------------------------------

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position, bool ignore_ads_interval) {
  int fullads = RemoteConfigControl::Current(&RemoteConfigControl::fullads_enable);
  if (fullads == 0) {
    eng::Log::Info("fullads_enable_{}", fullads);
    Run(actionDone);
    return;
  }
  forceAdsPosition = position;
  // ignore_ads_interval lifts only this check; the remote switch, an ad already open and a missing
  // ad still end the request.
  if (!doneAdsInterval && !ignore_ads_interval) {
    eng::Log::Info("miss time");
    Run(actionDone);
    return;
  }
  // With an ad already on screen this request gets none, so that the held continuation is kept
  // and both run exactly once; nothing failed, so nothing is reported.
  if (fullAdsOpen_) {
    eng::Log::Info("ads: an interstitial is already open; {} continues at once", position);
    Run(actionDone);
    return;
  }
  if (!IsReadyFullAds()) {
    Run(actionDone);
    LogDirect("InterstitialNotReady");
    Constant::LogAdsImpression(false, position, false);
    return;
  }
  // All state is set before the service is called, because EndInterstitial drops any end report
  // that arrives while fullAdsOpen_ is false, and the continuation would then never run.
  doneAdsInterval = false;
  fullAdsOpen_ = true;
  actionFullAds = std::move(actionDone);
  // Kept apart from forceAdsPosition, which later requests overwrite even while this ad is open;
  // the closing events must name the ad that was shown.
  shownPosition_ = position;
  SetVolume(0);
  eng::AdService::Find()->ShowInterstitial(position);
  eng::Log::Info("ad ready");
}

void AdsManager::EndInterstitial(bool shown) {
  // A service may report the end twice (closed twice, or closed and failed): only the first counts.
  if (!fullAdsOpen_ || fullAdsEnding_) {
    eng::Log::Debug("ads: interstitial end reported again; ignored");
    return;
  }
  // fullAdsOpen_ stays true during the wait that follows, so a request made in that gap continues
  // at once instead of replacing the held continuation.
  fullAdsEnding_ = true;
  SetVolume(1);
  StartRoutine(FinishInterstitial(shown));
}

eng::Routine AdsManager::FinishInterstitial(bool shown) {
  co_await eng::WaitRealSeconds{waitRewarded};
  // The slot is emptied and both flags are cleared before the continuation runs, so a request made
  // from inside it can store its own continuation without having it wiped here.
  std::function<void()> done = std::move(actionFullAds);
  actionFullAds = nullptr;
  fullAdsOpen_ = false;
  fullAdsEnding_ = false;
  Run(done);
  waitFailTime = 0;
  StartInterval();
  LoadInterstitial();
  if (shown) {
    Constant::LogFirebaseEvent("InterstitialAdClosedEvent");
    Constant::LogFirebaseEvent("InterstitialAdClosedEvent_" + shownPosition_);
  } else {
    Constant::LogFirebaseEvent("InterstitialAdShowFailedEvent");
  }
  Constant::LogAdsImpression(false, shownPosition_, shown);
}

void AdsManager::LoadInterstitial() {
  // Offline counts as a failed load, so the back-off keeps trying until the network is back.
  if (!CheckInternet()) return OnInterstitialLoadFailed();
  if (eng::AdService* ads = eng::AdService::Find()) ads->LoadInterstitial();
}

// The wait grows by 5 seconds per failure: 5, 10, 15 and so on up to 35, where it stays. A ready
// ad or a finished interstitial sets it back to 0.
void AdsManager::OnInterstitialLoadFailed() {
  if (waitFailTime < waitFailTimeMax) waitFailTime += addWaitFailTime;
  StartRoutine(ReloadAfter(static_cast<float>(waitFailTime)));
}

eng::Routine AdsManager::ReloadAfter(float seconds) {
  co_await eng::WaitRealSeconds{seconds};
  LoadInterstitial();
}

void AdsManager::StartInterval() {
  doneAdsInterval = false;
  // A wait still running must be stopped, or it would reopen the gate early. With an interval of
  // 30 seconds and a reward paid 20 seconds in, the old wait would end after 10 more seconds
  // instead of the full 30.
  if (intervalRoutine_) StopRoutine(intervalRoutine_);
  float seconds = static_cast<float>(RemoteConfigControl::Current(&RemoteConfigControl::ads_interval));
  intervalRoutine_ = StartRoutine(IntervalWait(seconds));
}

eng::Routine AdsManager::IntervalWait(float seconds) {
  co_await eng::WaitRealSeconds{seconds};
  doneAdsInterval = true;
  // Zero means that no wait is running, so StartInterval does not try to stop a finished routine.
  intervalRoutine_ = 0;
}

// True implies that a service exists, which is why ShowAdUnit can use Find() unchecked after this
// test. IsReadyReward gives ShowRewardVideo the same guarantee.
bool AdsManager::IsReadyFullAds() const {
  eng::AdService* ads = eng::AdService::Find();
  return ads && ads->IsInterstitialReady();
}

// Rewarded videos ------------------------------------------------------------------

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
  rewardAdsPosition = position;
  if (!IsReadyReward()) {
    ShowMessage("No internet connection!");
    LogDirect("RewardedVideoAdNotReady");
    Constant::LogAdsImpression(true, position, false);
    return;
  }
  actionRewarded = std::move(actionDone);
  SetVolume(0);
  eng::AdService::Find()->ShowRewardedVideo(position);
}

// The position is taken by value because the routine outlives the event handler that starts it; a
// reference could dangle after the wait.
eng::Routine AdsManager::PayReward(std::string position) {
  co_await eng::WaitRealSeconds{waitRewarded};
  std::function<void()> pay = std::move(actionRewarded);
  actionRewarded = nullptr;
  Run(pay);
  // A paid reward also restarts the interstitial interval, so an interstitial that respects it
  // does not follow straight after a video.
  StartInterval();
  Constant::LogFirebaseEvent("RewardedVideoAdRewardedEvent");
  Constant::LogFirebaseEvent("RewardedVideoAdRewardedEvent_" + position);
  Constant::LogAdsImpression(true, position, true);
  SetVolume(1);
}

bool AdsManager::IsReadyReward() const {
  eng::AdService* ads = eng::AdService::Find();
  return ads && ads->IsRewardedVideoAvailable();
}

// Banner -----------------------------------------------------------------------------

void AdsManager::CheckBanner() {
  if (RemoteConfigControl::Current(&RemoteConfigControl::banner_enable_2) <= 0) {
    eng::Log::Info("hide banner");
    return;
  }
  eng::Log::Info("active banner");
  if (eng::AdService* ads = eng::AdService::Find()) {
    ads->LoadBanner();
    // A screen that covers the screen may have hidden the banner before it first loaded.
    if (!bannerHidden_) ads->DisplayBanner();
  }
}

eng::Routine AdsManager::RecheckBannerAfter(float seconds) {
  co_await eng::WaitRealSeconds{seconds};
  CheckBanner();
}

void AdsManager::ShowBanner() {
  // Cleared before the switch is tested, so the wish to show the banner is remembered and a later
  // CheckBanner can display it.
  bannerHidden_ = false;
  if (RemoteConfigControl::Current(&RemoteConfigControl::banner_enable_2) <= 0) return;
  if (eng::AdService* ads = eng::AdService::Find()) ads->DisplayBanner();
}

void AdsManager::HideBanner() {
  bannerHidden_ = true;
  if (eng::AdService* ads = eng::AdService::Find()) ads->HideBanner();
}

// Services ---------------------------------------------------------------------------

bool AdsManager::CheckInternet() const {
  return eng::Reachability::IsReachable();
}

void AdsManager::ShowMessage(const std::string& msg) {
  eng::Toast::Show(msg);
}

void AdsManager::SetVolume(float volume) {
  if (eng::AudioSystem* audio = eng::AudioSystem::Get()) audio->SetMasterVolume(volume);
}
