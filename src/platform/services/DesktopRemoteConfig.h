#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/services/RemoteConfigService.h"

namespace eng {

// Fetches the operators' values over HTTP from the `remote_config_url` setting: a JSON object of
// key -> number (see RemoteConfigReply). No address, no reply, a non-2xx status or a reply of the
// wrong shape is a failed fetch that changes nothing; 429 is a throttled fetch, until the reply's
// Retry-After (60 s without one). The `services_unavailable` setting makes the dependency check
// report the service as unavailable.
class DesktopRemoteConfig : public RemoteConfigService {
 public:
  static constexpr size_t kMaxReplyBytes = 64 * 1024;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(const std::map<std::string, int>& defaults) override;
  void Fetch(std::function<void(TaskStatus)> done) override;
  bool ActivateFetched() override;
  double GetDouble(const std::string& key) const override;
  Info info() const override { return info_; }
  std::string OffReason() const override;

  // Delivers the dependency result, and a fetch that could not start, in the frame's late phase.
  void LateFrame() override;

 private:
  void OnReply(HttpRequest& request);
  void Complete(TaskStatus status);

  std::map<std::string, double> defaults_;
  std::map<std::string, double> active_;
  std::optional<std::map<std::string, double>> fetched_;
  std::vector<std::function<void(DependencyStatus)>> dependencyWaiters_;
  std::vector<std::function<void(TaskStatus)>> fetchWaiters_;
  std::shared_ptr<HttpRequest> request_;
  Info info_;
  bool failWithoutClient_ = false;
};

}  // namespace eng
