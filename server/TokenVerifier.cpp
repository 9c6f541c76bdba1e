/*
 * Turns a bearer token into a user ID by asking the profile URL, and remembers accepted tokens for
 * kRemember. Verify checks the map under the mutex, calls Ask without holding it so a slow answer
 * blocks no other caller, and stores only Valid results.
 */
#include "TokenVerifier.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace srv {

TokenVerifier::TokenVerifier(std::string profileUrl) {
  // "scheme://host:port" and the path after it.
  size_t scheme = profileUrl.find("://");
  // Starts after the scheme's own slashes. Without a path, npos makes substr keep the whole URL as
  // the base.
  size_t slash = profileUrl.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  base_ = profileUrl.substr(0, slash);
  path_ = slash == std::string::npos ? "/" : profileUrl.substr(slash);
}

TokenVerifier::Result TokenVerifier::Ask(const std::string& token) const {
  httplib::Client client(base_);
  client.set_connection_timeout(std::chrono::seconds(2));
  client.set_read_timeout(std::chrono::seconds(3));
  client.set_write_timeout(std::chrono::seconds(3));
  auto reply = client.Get(path_.c_str(), {{"Authorization", "Bearer " + token}});
  if (!reply) {
    eng::Log::Warn("token check: the identity provider did not answer ({})", httplib::to_string(reply.error()));
    return {Outcome::Unavailable, ""};
  }
  if (reply->status == 401 || reply->status == 403 || reply->status == 400) return {Outcome::Refused, ""};
  if (reply->status != 200) {
    eng::Log::Warn("token check: the identity provider answered {}", reply->status);
    return {Outcome::Unavailable, ""};
  }
  // With exceptions off, a malformed body becomes a discarded value, which is not an object and so
  // ends as Unavailable.
  nlohmann::json profile = nlohmann::json::parse(reply->body, nullptr, false);
  auto id = profile.is_object() ? profile.find("id") : profile.end();
  if (!profile.is_object() || id == profile.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
    return {Outcome::Unavailable, ""};
  return {Outcome::Valid, id->get<std::string>()};
}

TokenVerifier::Result TokenVerifier::Verify(const std::string& token) {
  auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    if (auto it = known_.find(token); it != known_.end()) {
      if (it->second.second > now) return {Outcome::Valid, it->second.first};
      known_.erase(it);
    }
  }
  Result result = Ask(token);
  if (result.outcome == Outcome::Valid) {
    std::lock_guard lock(mutex_);
    // Expired entries go first; if the map is still full it is emptied, which costs each
    // remembered token one more request.
    if (known_.size() >= kMaxRemembered) std::erase_if(known_, [now](const auto& e) { return e.second.second <= now; });
    if (known_.size() >= kMaxRemembered) known_.clear();
    known_[token] = {result.userID, now + kRemember};
  }
  return result;
}

}  // namespace srv
