#pragma once
#include <string>

namespace eng {

// Short system messages for the player ("No internet connection!"): a log line at once, and the
// newest message held for a short while so the UI can draw it as an overlay.
class Toast {
 public:
  static constexpr double kShortSeconds = 2.0;

  static void Show(const std::string& message);
  // The message to draw at real time `now`, or null when there is none or it has had its time.
  static const std::string* Current(double now);
  static void Clear();
};

}  // namespace eng
