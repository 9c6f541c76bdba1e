#pragma once
#include <functional>

#include "platform/ui/Easing.h"

namespace eng {

class Tweens;

// Handle to one running tween; the setters chain: Tweens::Get().Scale(o, {1, 1}, 0.4f).SetEase(...).
// A handle outliving its tween is harmless: every call on it then does nothing.
class Tween {
 public:
  Tween() = default;
  Tween(Tweens* tweens, int id) : tweens_(tweens), id_(id) {}

  Tween& SetEase(Easing easing);
  // Seconds before the tween starts moving; its start value is taken when the delay is over.
  Tween& SetDelay(float seconds);
  // Runs on unscaled time, so it moves while the time scale is 0 (pause menus, popups).
  Tween& SetRealTime(bool realTime = true);
  Tween& OnComplete(std::function<void()> done);
  // Starts next when this one completes (it waits until then); returns next, so chains read in order.
  Tween Then(Tween next);

  // Stops without completing; tweens chained after it stop too.
  void Kill();
  bool running() const;
  int id() const { return id_; }

 private:
  Tweens* tweens_ = nullptr;
  int id_ = 0;
};

}  // namespace eng
