#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The single gateway to the ad service: interstitials at fixed points with a minimum interval
// between them, rewarded videos whose callback pays the reward, and the bottom banner. One for
// the whole app: the first instance keeps itself as `instance` and survives scene loads; a later
// one destroys its object.
class AdsManager : public eng::Component {
 public:
  static inline eng::Ref<AdsManager> instance;

  bool doneAdsInterval = true;  // an interstitial may be shown
  float waitRewarded = 0.3f;    // real seconds between a close or reward event and its callback
  static inline std::function<void()> actionRewarded;
  static inline std::function<void()> actionFullAds;
  static inline std::string forceAdsPosition;
  static inline std::string rewardAdsPosition;
  std::string adsID;  // the app key, from the "ads_app_key" setting; never logged
  int waitFailTime = 0;
  int waitFailTimeMax = 35;
  int addWaitFailTime = 5;
  int bannerRetryAttempt = 0;

  // actionDone runs exactly once: after the ad has closed (or failed to show), or at once when
  // no ad is shown (switched off, inside the interval, none ready, or one already on screen).
  void ShowAdUnit(std::function<void()> actionDone, const std::string& position, bool ignore_ads_interval = false);
  // actionDone runs only when the video is watched to its reward.
  void ShowRewardVideo(std::function<void()> actionDone, const std::string& position = "");
  void ShowBanner();
  void HideBanner();
  bool IsReadyReward() const;
  bool IsReadyFullAds() const;
  bool CheckInternet() const;
  void ShowMessage(const std::string& msg);

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  void RegisterEvents();
  void LoadInterstitial();
  void OnInterstitialLoadFailed();
  void CheckBanner();
  void StartInterval();
  // The game's master volume: 0 while an ad is open.
  void SetVolume(float volume);
  void EndInterstitial(bool shown);
  eng::Routine FinishInterstitial(bool shown);
  eng::Routine PayReward(std::string position);
  eng::Routine IntervalWait(float seconds);
  eng::Routine ReloadAfter(float seconds);
  eng::Routine RecheckBannerAfter(float seconds);

  bool fullAdsOpen_ = false;    // an interstitial is on screen or its continuation is due
  bool bannerHidden_ = false;   // a screen asked for no banner; its first load is not displayed
  bool fullAdsEnding_ = false;  // its end was reported; the continuation is due
  std::string shownPosition_;
  int intervalRoutine_ = 0;
};
