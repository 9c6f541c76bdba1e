#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {

class HouseAdService;
class Label;

// What the player sees of a house ad, on a canvas of its own above everything and kept across
// scene loads: a full-screen interstitial with a close button ("House Ad Close"), a rewarded
// video with its countdown and a skip button ("House Ad Skip"), or the bottom banner. The
// full-screen kinds catch every press, so nothing under them reacts while they are open.
class HouseAdView : public Component {
 public:
  enum class Kind { Interstitial, RewardedVideo, Banner };
  static constexpr int kOverlayOrder = 1000;

  static HouseAdView* Open(Kind kind, HouseAdService& service);

  void OnFrame() override;

 private:
  HouseAdService* service_ = nullptr;
  Ref<Label> countdown_;
};

}  // namespace eng
