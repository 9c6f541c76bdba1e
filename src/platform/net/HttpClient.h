#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpRequest.h"

namespace eng {

// HTTP on libcurl's multi interface, advanced without blocking once a frame (before the
// components run), so requests never stall a frame. TLS peers and host names are verified (against
// the system's authorities, or the `tls_ca_file` setting's); only http and https are spoken, also on
// redirects, and a request made over https is never redirected to plain http.
//   auto request = HttpRequest::Get(url);
//   HttpClient::Get()->Send(request);
//   co_await WaitUntil{[request] { return request->done(); }};
class HttpClient : public EngineSystem {
 public:
  using DoneCallback = std::function<void(HttpRequest&)>;

  HttpClient();
  ~HttpClient() override;

  // The engine's client, or null when none was installed.
  static HttpClient* Get();

  // An empty address or the `offline` setting fail the request at once with a message; onDone
  // still runs, from the next poll. onDone runs on the main thread. A request is sent once:
  // sending it again is refused and logged, leaving the first exchange untouched.
  void Send(std::shared_ptr<HttpRequest> request, DoneCallback onDone = {});
  // Moves transfers along and finishes the completed ones; never waits.
  void Poll();
  size_t pendingCount() const { return transfers_.size(); }

  void PollInput() override { Poll(); }

 private:
  struct Transfer;
  void Finish(Transfer& transfer, int curlCode);

  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<std::shared_ptr<HttpRequest>, DoneCallback>> failedAtOnce_;
};

}  // namespace eng
