#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "LeaderboardService.h"
#include "RateLimiter.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace srv {

struct ServerLimits {
  size_t maxBodyBytes = 4096;
  // A client that sends nothing for this long is cut off, so a slow drip cannot hold a worker.
  std::chrono::milliseconds readTimeout{2000};
  std::chrono::milliseconds writeTimeout{2000};
  double requestsPerSecond = 20;
  double burst = 40;
  int workers = 32;
};

// The leaderboard protocol over HTTP: POST of a form to the one service path. Other paths are 404,
// other methods 405, oversized bodies 413, clients over their rate 429.
class LeaderboardServer {
 public:
  static constexpr const char* kServicePath = "/kiln/brawlhub/brawl_hub_new.php";

  // `trustedProxy`: the address of a reverse proxy in front of this server; requests from it are
  // taken to come from the address its X-Forwarded-For header ends with. Empty: no proxy.
  LeaderboardServer(LeaderboardService& service, const ServerLimits& limits, std::string trustedProxy = "");
  ~LeaderboardServer();

  // Binds `host`; port 0 picks a free one. Returns the port, or -1 when the address cannot be bound.
  int Bind(const std::string& host, int port);
  // Serves until Stop; returns false if serving failed.
  bool Listen();
  void Stop();
  bool IsRunning() const;

 private:
  std::string ClientAddress(const httplib::Request& request) const;

  LeaderboardService& service_;
  std::string trustedProxy_;
  RateLimiter limiter_;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace srv
