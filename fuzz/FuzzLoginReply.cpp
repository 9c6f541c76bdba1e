// What the sign-in reads from outside: the provider's token reply and the redirect's request target.
// An accepted token is never empty and holds only what a header can carry.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/LoopbackRedirect.h"
#include "platform/services/SocialLogin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::SetMinimumLevel(eng::LogLevel::Error), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto token = eng::SocialLogin::ParseTokenReply(text, error)) {
    if (token->accessToken.empty() || token->accessToken.size() > 4096) std::abort();
    for (unsigned char c : token->accessToken)
      if (c <= 0x20 || c >= 0x7f) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  std::map<std::string, std::string> query;
  if (eng::LoopbackRedirect::ParseTarget(text, query) && text.substr(0, text.find('?')) != eng::LoopbackRedirect::kPath)
    std::abort();
  return 0;
}
