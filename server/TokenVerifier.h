#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace srv {

// Checks an identity provider's access token by asking the provider's profile address whose it is
// (GET with "Authorization: Bearer"), and remembers the answer for a few minutes so a busy player
// costs the provider one look-up, not one per post.
class TokenVerifier {
 public:
  enum class Outcome { Valid, Refused, Unavailable };
  struct Result {
    Outcome outcome = Outcome::Unavailable;
    std::string userID;  // set when Valid
  };

  // `profileUrl` like "http://127.0.0.1:8090/me"; https needs a build of cpp-httplib with TLS.
  explicit TokenVerifier(std::string profileUrl);

  // Safe to call from several worker threads at once.
  Result Verify(const std::string& token);

  static constexpr auto kRemember = std::chrono::minutes(5);
  static constexpr size_t kMaxRemembered = 10000;

 private:
  Result Ask(const std::string& token) const;

  std::string base_, path_;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, std::chrono::steady_clock::time_point>> known_;
};

}  // namespace srv
