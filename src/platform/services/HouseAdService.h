#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/AdService.h"
#include "platform/services/HouseAdView.h"

namespace eng {

class GameObject;

// The desktop's own ads (drawn by HouseAdView): a full-screen interstitial with a close button and
// a rewarded video with a countdown, a skip button (no reward) and the reward at its end. Every
// branch can be driven by
// settings, read at each call so that --set and tests can change them mid-run:
//   ads_interstitial_available  (true)  false: interstitial loads fail ("no fill")
//   ads_rewarded_available      (true)  false: no rewarded video is available
//   ads_banner_available        (true)  false: banner loads fail
//   ads_show_fail               (false) true: every show fails
//   ads_rewarded_skip           (false) true: every video is skipped as soon as it opens
//   ads_video_seconds           (5)     length of a rewarded video
//   ads_auto_close_seconds      (1 headless, else 0) an interstitial closes itself after this; 0: never
class HouseAdService : public AdService {
 public:
  enum class Showing { None, Interstitial, RewardedVideo };

  void Init(const std::string& appKey) override;
  void SetUserId(const std::string& id) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialLoaded_; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(const std::string& placement) override;
  void LoadBanner() override;
  void DisplayBanner() override { bannerWanted_ = true; }
  void HideBanner() override { bannerWanted_ = false; }
  void SetPaused(bool paused) override {}

  // The player's buttons on the open ad.
  void Close();  // interstitial: closes it
  void Skip();   // rewarded video: closes it without the reward

  Showing showing() const { return showing_; }
  const std::string& placement() const { return placement_; }
  // Seconds left on the open video's countdown.
  double SecondsLeft() const;
  // Displayed once loaded, as a real banner is.
  bool bannerVisible() const { return bannerWanted_ && bannerLoaded_; }

  // Delivers the events of the frame and runs the timers of the open ad.
  void LateFrame() override;

 private:
  void Later(std::function<void()> deliver);
  void Finish(bool rewarded);
  void OpenView(HouseAdView::Kind kind);
  void CloseView();
  static double Now();

  std::vector<std::function<void()>> pending_;
  Showing showing_ = Showing::None;
  std::string placement_;
  double openedAt_ = 0;
  bool interstitialLoaded_ = false;
  bool bannerLoaded_ = false;
  bool bannerWanted_ = false;
  Ref<GameObject> view_;
  Ref<GameObject> bannerView_;
};

}  // namespace eng
