/*
 * Holds one message with its expiry time in a function-local static; a new toast replaces the old
 * one, and expiry is only worked out when Current is asked, against the caller's clock.
 */
#include "platform/services/Toast.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
struct Shown {
  std::string message;
  double until = 0;
  bool any = false;
};
Shown& Latest() {
  static Shown shown;
  return shown;
}
}  // namespace

void Toast::Show(const std::string& message) {
  Log::Info("toast: {}", message);
  double now = Engine::Exists() ? Engine::Get().time.realTime : 0;
  Latest() = Shown{message, now + kShortSeconds, true};
}

const std::string* Toast::Current(double now) {
  const Shown& s = Latest();
  return s.any && now < s.until ? &s.message : nullptr;
}

void Toast::Clear() {
  Latest() = Shown{};
}

}  // namespace eng
