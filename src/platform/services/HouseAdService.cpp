/*
 * Plays the part of an ad network by opening its own ad views and reporting events as one would.
 * State such as showing_ changes at once, while the events are queued through Later and run from
 * LateFrame, so a caller never gets an event inside its own call. One full-screen ad can be open
 * at a time; the banner is tracked apart from it. LateFrame also runs the close timer and the
 * video countdown, so ads neither end by themselves nor report anything unless it is called each
 * frame.
 */
#include "platform/services/HouseAdService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace eng {

namespace {
bool Setting(const char* key, bool def) {
  return Settings::Main().GetBool(key, def);
}
}  // namespace

// Without an engine the time stands at 0.
double HouseAdService::Now() {
  return Engine::Exists() ? Engine::Get().time.realTime : 0;
}

void HouseAdService::Later(std::function<void()> deliver) {
  pending_.push_back(std::move(deliver));
}

void HouseAdService::Init(const std::string& appKey) {
  // House ads need no key; only whether one was given is worth a line.
  Log::Info("house ads: ready ({})", appKey.empty() ? "no app key set" : "app key set");
}

void HouseAdService::SetUserId(const std::string& id) {}

void HouseAdService::LoadInterstitial() {
  // The setting is read when the event is delivered, not when the load is asked for, and
  // IsInterstitialReady stays as it was until then.
  Later([this] {
    if (Setting("ads_interstitial_available", true)) {
      interstitialLoaded_ = true;
      if (events.onInterstitialReady) events.onInterstitialReady();
    } else if (events.onInterstitialLoadFailed) {
      events.onInterstitialLoadFailed("no fill");
    }
  });
}

void HouseAdService::ShowInterstitial(const std::string& placement) {
  std::string error;
  // Refused before the loaded flag is touched, so an interstitial that is ready stays ready for a
  // later try.
  if (showing_ != Showing::None) {
    error = "another ad is open";
  } else {
    // A show uses up the loaded ad, whether it then shows or fails.
    bool loaded = interstitialLoaded_;
    interstitialLoaded_ = false;
    if (!loaded)
      error = "no interstitial loaded";
    else if (Setting("ads_show_fail", false))
      error = "show failure (ads_show_fail)";
  }
  if (!error.empty()) {
    Later([this, error] {
      if (events.onInterstitialShowFailed) events.onInterstitialShowFailed(error);
    });
    return;
  }
  // Set before the view opens and the events go out, so a second show in the same frame is already
  // turned down.
  showing_ = Showing::Interstitial;
  placement_ = placement;
  openedAt_ = Now();
  Log::Info("house ads: interstitial open ({})", placement);
  OpenView(HouseAdView::Kind::Interstitial);
  Later([this] {
    if (events.onInterstitialOpened) events.onInterstitialOpened();
    if (events.onInterstitialShowSucceeded) events.onInterstitialShowSucceeded();
  });
}

bool HouseAdService::IsRewardedVideoAvailable() const {
  // Also false while any full-screen ad is open, which is how ShowRewardedVideo refuses to open a
  // video over another ad.
  return showing_ == Showing::None && Setting("ads_rewarded_available", true);
}

void HouseAdService::ShowRewardedVideo(const std::string& placement) {
  std::string error;
  if (!IsRewardedVideoAvailable())
    error = "no rewarded video available";
  else if (Setting("ads_show_fail", false))
    error = "show failure (ads_show_fail)";
  if (!error.empty()) {
    Later([this, error] {
      if (events.onRewardedVideoShowFailed) events.onRewardedVideoShowFailed(error);
    });
    return;
  }
  showing_ = Showing::RewardedVideo;
  placement_ = placement;
  openedAt_ = Now();
  Log::Info("house ads: rewarded video open ({})", placement);
  OpenView(HouseAdView::Kind::RewardedVideo);
  Later([this] {
    if (events.onRewardedVideoOpened) events.onRewardedVideoOpened();
    if (events.onRewardedVideoStarted) events.onRewardedVideoStarted();
  });
}

void HouseAdService::LoadBanner() {
  Later([this] {
    bannerLoaded_ = Setting("ads_banner_available", true);
    if (bannerLoaded_) {
      if (events.onBannerLoaded) events.onBannerLoaded();
    } else {
      if (events.onBannerLoadFailed) events.onBannerLoadFailed("no fill");
    }
  });
}

void HouseAdService::Close() {
  // Ignores a call when no interstitial is open, so a second press in the same frame cannot report
  // the close twice, and a video is never ended this way.
  if (showing_ != Showing::Interstitial) return;
  showing_ = Showing::None;
  CloseView();
  Log::Info("house ads: interstitial closed");
  Later([this] {
    if (events.onInterstitialClosed) events.onInterstitialClosed();
  });
}

void HouseAdService::Skip() {
  if (showing_ == Showing::RewardedVideo) Finish(false);
}

// The single way a rewarded video ends, from Skip, from the skip setting or from the countdown;
// the caller must have checked that a video is showing.
void HouseAdService::Finish(bool rewarded) {
  showing_ = Showing::None;
  CloseView();
  Log::Info("house ads: rewarded video {}", rewarded ? "watched" : "skipped");
  // Copied because showing_ is already None: another show may overwrite placement_ before the
  // queued reward is delivered, and the reward must name the video that earned it.
  std::string placement = placement_;
  Later([this, rewarded, placement] {
    if (rewarded) {
      if (events.onRewardedVideoEnded) events.onRewardedVideoEnded();
      if (events.onRewardedVideoRewarded) events.onRewardedVideoRewarded(placement);
    }
    if (events.onRewardedVideoClosed) events.onRewardedVideoClosed();
  });
}

void HouseAdService::OpenView(HouseAdView::Kind kind) {
  view_ = &HouseAdView::Open(kind, *this)->gameObject();
}

void HouseAdService::CloseView() {
  // The view may already be gone, in which case there is nothing to destroy.
  if (GameObject* view = view_.get()) Engine::Get().Destroy(view);
}

double HouseAdService::SecondsLeft() const {
  if (showing_ != Showing::RewardedVideo) return 0;
  // With a length of 5, a video opened at 12 has 3 seconds left at 14; from 17 on the result is
  // held at 0, which LateFrame takes as watched to the end.
  double left = Settings::Main().GetFloat("ads_video_seconds", 5) - (Now() - openedAt_);
  return left > 0 ? left : 0;
}

void HouseAdService::LateFrame() {
  // The timers run before the queue is taken, so an ad that ends here has its closing events
  // delivered in this same call.
  double now = Now();
  if (showing_ == Showing::Interstitial) {
    bool headless = Engine::Exists() && Engine::Get().headless();
    float autoClose = Settings::Main().GetFloat("ads_auto_close_seconds", headless ? 1.0f : 0.0f);
    if (autoClose > 0 && now >= openedAt_ + autoClose) Close();
  } else if (showing_ == Showing::RewardedVideo) {
    if (Setting("ads_rewarded_skip", false))
      Finish(false);
    else if (SecondsLeft() <= 0)
      Finish(true);
  }
  // Acts only when what should be visible and what exists differ. DisplayBanner, HideBanner and a
  // load therefore just set flags, and the view follows here.
  if (bannerVisible() != static_cast<bool>(bannerView_)) {
    if (GameObject* banner = bannerView_.get())
      Engine::Get().Destroy(banner);
    else
      bannerView_ = &HouseAdView::Open(HouseAdView::Kind::Banner, *this)->gameObject();
  }
  // Handlers may call back into the service; what they cause is delivered next frame.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& deliver : due) deliver();
}

}  // namespace eng
