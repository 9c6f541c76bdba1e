#include "LeaderboardServer.h"

#include <arpa/inet.h>
#include <httplib.h>

namespace srv {

LeaderboardServer::LeaderboardServer(LeaderboardService& service, const ServerLimits& limits, std::string trustedProxy)
    : service_(service),
      trustedProxy_(std::move(trustedProxy)),
      limiter_(limits.requestsPerSecond, limits.burst),
      http_(std::make_unique<httplib::Server>()) {
  int workers = limits.workers;
  http_->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  http_->set_payload_max_length(limits.maxBodyBytes);
  http_->set_read_timeout(limits.readTimeout);
  http_->set_write_timeout(limits.writeTimeout);
  http_->set_keep_alive_timeout(5);
  // A game posts and reads over one connection; closing it every few requests (the library's
  // default of 5) costs a new handshake and a new worker task each time.
  http_->set_keep_alive_max_count(1000);
  // Replies are small: without this, Nagle holds each one back for the client's delayed ACK.
  http_->set_tcp_nodelay(true);

  http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (limiter_.Allow(ClientAddress(request))) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 429;
    response.set_header("Retry-After", "1");
    response.set_content("too many requests", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  http_->Post(kServicePath, [this](const httplib::Request& request, httplib::Response& response) {
    Reply reply = service_.Handle(request.body, ClientAddress(request));
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
  });
  auto notAllowed = [](const httplib::Request&, httplib::Response& response) {
    response.status = 405;
    response.set_header("Allow", "POST");
    response.set_content("use POST", "text/plain");
  };
  http_->Get(kServicePath, notAllowed);
  http_->Put(kServicePath, notAllowed);
  http_->Delete(kServicePath, notAllowed);
}

LeaderboardServer::~LeaderboardServer() {
  Stop();
}

std::string LeaderboardServer::ClientAddress(const httplib::Request& request) const {
  if (trustedProxy_.empty() || request.remote_addr != trustedProxy_ || !request.has_header("X-Forwarded-For"))
    return request.remote_addr;
  // Only the last entry is the proxy's own word; earlier ones are whatever the client sent.
  std::string forwarded = request.get_header_value("X-Forwarded-For");
  size_t comma = forwarded.rfind(',');
  std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
  last.erase(0, last.find_first_not_of(" \t"));
  last.erase(last.find_last_not_of(" \t") + 1);
  in6_addr bytes{};
  bool isAddress = inet_pton(AF_INET, last.c_str(), &bytes) == 1 || inet_pton(AF_INET6, last.c_str(), &bytes) == 1;
  return isAddress ? last : request.remote_addr;
}

int LeaderboardServer::Bind(const std::string& host, int port) {
  if (port == 0) return http_->bind_to_any_port(host);
  return http_->bind_to_port(host, port) ? port : -1;
}

bool LeaderboardServer::Listen() {
  return http_->listen_after_bind();
}

void LeaderboardServer::Stop() {
  http_->stop();
}

bool LeaderboardServer::IsRunning() const {
  return http_->is_running();
}

}  // namespace srv
