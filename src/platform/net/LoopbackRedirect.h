#pragma once
#include <chrono>
#include <map>
#include <string>

namespace eng {

// The loopback end of a browser sign-in: listens on 127.0.0.1 on a port the system picks, takes the
// one redirect the browser (or a headless client following redirects) brings back, answers it with
// a short page, and hands over its query fields. Polled from the frame; never waits.
class LoopbackRedirect {
 public:
  LoopbackRedirect() = default;
  ~LoopbackRedirect();
  LoopbackRedirect(const LoopbackRedirect&) = delete;
  LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

  // False with `error` set when no port could be opened.
  bool Open(std::string& error);
  void Close();
  // The address to give the identity provider as redirect_uri.
  std::string RedirectUri() const;

  // Reads what has arrived; true once a redirect to the callback path has been taken (its fields
  // are then in query()). Requests for other paths are answered 404 and the wait goes on.
  bool Poll();
  const std::map<std::string, std::string>& query() const { return query_; }

  // Query fields of a request target such as "/callback?code=x&state=y"; false when it is not the
  // callback path or an escape is malformed.
  static bool ParseTarget(const std::string& target, std::map<std::string, std::string>& query);

  static constexpr const char* kPath = "/callback";

 private:
  void Answer(int status, const char* text);
  void DropClient();

  int listener_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point clientSince_;
  std::string received_;
  std::map<std::string, std::string> query_;
};

}  // namespace eng
