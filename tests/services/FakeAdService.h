/*
 * Stands in for an ad network by recording calls and replaying load results on demand. A load
 * notes its time and queues a callback, and LateFrame runs the queue, so the listener hears
 * nothing inside the load call itself. Showing an ad or a banner is only recorded: no opened,
 * rewarded or closed event follows, and a test that needs one raises it through events.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/AdService.h"

// An ad service the test steers: loads succeed or fail as told, results arrive in the frame's late
// phase like the real ones, and every call is written down with the real time it came at.
class FakeAdService : public eng::AdService {
 public:
  bool interstitialLoadsFail = false;
  bool bannerLoadsFail = false;
  bool rewardedAvailable = true;
  bool interstitialReady = false;
  std::string appKey;
  std::vector<double> interstitialLoads, bannerLoads;
  std::vector<std::string> shownInterstitials, shownVideos;
  int bannerDisplays = 0, bannerHides = 0;
  std::vector<bool> pauses;

  void Init(const std::string& key) override { appKey = key; }
  void SetUserId(const std::string&) override {}
  void LoadInterstitial() override {
    interstitialLoads.push_back(Now());
    Later([this] {
      // The flag is read when the callback runs, not when the load was asked for, so a test can
      // still change the outcome until the late phase.
      if (interstitialLoadsFail) return events.onInterstitialLoadFailed("no fill");
      interstitialReady = true;
      events.onInterstitialReady();
    });
  }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial(const std::string& placement) override {
    // A show uses up the loaded ad; another load has to succeed before IsInterstitialReady is true
    // again.
    interstitialReady = false;
    shownInterstitials.push_back(placement);
  }
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo(const std::string& placement) override { shownVideos.push_back(placement); }
  void LoadBanner() override {
    bannerLoads.push_back(Now());
    Later([this] {
      if (bannerLoadsFail) return events.onBannerLoadFailed("no fill");
      events.onBannerLoaded();
    });
  }
  void DisplayBanner() override { ++bannerDisplays; }
  void HideBanner() override { ++bannerHides; }
  void SetPaused(bool paused) override { pauses.push_back(paused); }

  void LateFrame() override {
    // The queue is moved out first because a callback may ask for another load, which appends to
    // pending_. That new entry waits for the next LateFrame instead of growing the vector being
    // looped over.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& f : due) f();
  }

 private:
  static double Now() { return eng::Engine::Get().time.realTime; }
  void Later(std::function<void()> f) { pending_.push_back(std::move(f)); }
  std::vector<std::function<void()>> pending_;
};
