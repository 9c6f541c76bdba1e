// The leaderboard server's and the identity provider's JSON replies. Whatever parses must stay
// within the row limit, carry texts no longer than the cap, and give the same result a second time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/DataRanking.h"
#include "online/OnlineJson.h"
#include "online/OpponentUser.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::SetMinimumLevel(eng::LogLevel::Error), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto ranking = DataRanking::Parse(text, error)) {
    if (ranking->online.size() > DataRanking::kMaxRows || ranking->survival.size() > DataRanking::kMaxRows)
      std::abort();
    for (const auto* list : {&ranking->online, &ranking->survival})
      for (const FacebookUser& u : *list)
        if (u.userName.size() > online_json::kMaxText || u.avatarURL.size() > online_json::kMaxText) std::abort();
    auto again = DataRanking::Parse(text, error);
    if (!again || again->online.size() != ranking->online.size()) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  error.clear();
  if (auto opponent = OpponentUser::Parse(text, error)) {
    if (opponent->name.size() > online_json::kMaxText || opponent->avatar) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  error.clear();
  if (!FacebookUser::FromProfile(text, error) && error.empty()) std::abort();
  return 0;
}
