// The remote-configuration reply comes from a server. Whatever the parser accepts must be finite
// numbers that survive a round trip, and every one must convert to a switch without overflow and
// be clamped into its switch's range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/RemoteConfigReply.h"
#include "services/RemoteConfigControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::SetMinimumLevel(eng::LogLevel::Error), true);
  (void)quiet;
  std::string error;
  auto values = eng::RemoteConfigReply::Parse({reinterpret_cast<const char*>(data), size}, error);
  if (!values) {
    if (error.empty()) std::abort();
    return 0;
  }
  nlohmann::json again = nlohmann::json::object();
  for (const auto& [key, value] : *values) {
    if (!std::isfinite(value)) std::abort();
    int asSwitch = RemoteConfigControl::ToSwitch(value);
    if (std::fabs(value) < 1e9 && asSwitch != static_cast<int>(std::trunc(value))) std::abort();
    // Every switch the reply names ends up inside the range its meaning allows.
    for (const RemoteConfigControl::Key& k : RemoteConfigControl::Keys()) {
      if (key != k.remoteKey) continue;
      int bounded = RemoteConfigControl::Bounded(k, asSwitch, "the remote");
      if (bounded < k.min || bounded > k.max || (asSwitch >= k.min && asSwitch <= k.max && bounded != asSwitch))
        std::abort();
    }
    again[key] = value;
  }
  auto reread = eng::RemoteConfigReply::Parse(again.dump(), error);
  if (!reread || *reread != *values) std::abort();
  return 0;
}
