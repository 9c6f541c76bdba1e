#pragma once
#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace eng {

// The ad-mediation service: interstitials, rewarded videos and a bottom banner. Every event is
// delivered on the main thread, from the frame, never from inside the call that caused it.
class AdService : public EngineSystem {
 public:
  struct Events {
    std::function<void()> onRewardedVideoOpened;
    std::function<void()> onRewardedVideoClosed;
    std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
    std::function<void()> onRewardedVideoStarted;
    std::function<void()> onRewardedVideoEnded;
    std::function<void(const std::string& placement)> onRewardedVideoRewarded;
    std::function<void(const std::string& error)> onRewardedVideoShowFailed;
    std::function<void()> onInterstitialReady;
    std::function<void(const std::string& error)> onInterstitialLoadFailed;
    std::function<void()> onInterstitialShowSucceeded;
    std::function<void(const std::string& error)> onInterstitialShowFailed;
    std::function<void()> onInterstitialClicked;
    std::function<void()> onInterstitialOpened;
    std::function<void()> onInterstitialClosed;
    std::function<void()> onBannerLoaded;
    std::function<void(const std::string& error)> onBannerLoadFailed;
  };
  Events events;

  // The engine's service, or null when there is no engine or none was installed.
  static AdService* Find();

  // Sets up the rewarded-video, interstitial and banner units with the app key, tracking the
  // network state. The key is a secret of the operator: never logged.
  virtual void Init(const std::string& appKey) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  // A standard-size banner at the bottom of the screen.
  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace eng
