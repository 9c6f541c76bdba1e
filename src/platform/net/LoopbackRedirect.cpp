/*
 * Waits on a loopback port for the browser to be redirected back with its answer in the query.
 * Open picks the port, after which RedirectUri can name it, and repeated calls to Poll accept one
 * connection at a time and gather its request in received_. Poll returns true once a GET for the
 * expected path has been parsed into query_; other complete requests get a 404 and waiting goes
 * on. The sockets are non-blocking, so Poll returns at once when nothing has arrived.
 */
#include "platform/net/LoopbackRedirect.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

constexpr size_t kMaxRequestBytes = 8192;
// A connection that has not sent its request by then is dropped, so a stray one cannot hold the
// listener while the browser's redirect waits behind it.
constexpr auto kRequestTime = std::chrono::seconds(5);

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%2F" gives 2 * 16 + 15 = 47, a slash. A cut-off or non-hex escape such as "%4" or "%zz" returns
// false, with out holding what was decoded so far.
bool Unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '+') {
      out += ' ';
    } else if (in[i] == '%') {
      int hi = i + 1 < in.size() ? HexValue(in[i + 1]) : -1;
      int lo = i + 2 < in.size() ? HexValue(in[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += in[i];
    }
  }
  return true;
}

}  // namespace

LoopbackRedirect::~LoopbackRedirect() {
  Close();
}

// Opening again first closes the previous listener and client, so an address handed out earlier
// stops working.
bool LoopbackRedirect::Open(std::string& error) {
  Close();
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; getsockname below finds out which.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The message is taken before Close, whose own calls may overwrite errno.
    error = std::strerror(errno);
    Close();
    return false;
  }
  port_ = ntohs(address.sin_port);
  return true;
}

void LoopbackRedirect::Close() {
  DropClient();
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
  port_ = 0;
}

// Clearing received_ keeps one connection's bytes from being read as the start of the next one's
// request.
void LoopbackRedirect::DropClient() {
  if (client_ >= 0) close(client_);
  client_ = -1;
  received_.clear();
}

std::string LoopbackRedirect::RedirectUri() const {
  return "http://127.0.0.1:" + std::to_string(port_) + kPath;
}

// For kPath followed by "?code=a%2Bb&x", query holds code = "a+b" and x with an empty value. No
// question mark is fine and leaves query empty.
bool LoopbackRedirect::ParseTarget(const std::string& target, std::map<std::string, std::string>& query) {
  query.clear();
  size_t mark = target.find('?');
  if (target.substr(0, mark) != kPath) return false;
  if (mark == std::string::npos) return true;
  std::string rest = target.substr(mark + 1);
  size_t start = 0;
  // Stepping past the end stops the loop: "a=1" has length 3, so start becomes 4. An empty rest
  // takes one pass and adds nothing.
  while (start <= rest.size()) {
    size_t end = rest.find('&', start);
    if (end == std::string::npos) end = rest.size();
    std::string pair = rest.substr(start, end - start);
    if (!pair.empty()) {
      size_t equals = pair.find('=');
      std::string name, value;
      if (!Unescape(pair.substr(0, equals), name)) return false;
      if (equals != std::string::npos && !Unescape(pair.substr(equals + 1), value)) return false;
      // emplace keeps the first value when a name is repeated.
      query.emplace(std::move(name), std::move(value));
    }
    start = end + 1;
  }
  return true;
}

// Ends the connection as well, so client_ is gone on return. MSG_NOSIGNAL matters because a
// browser that has already hung up would otherwise raise SIGPIPE, which ends the process by
// default.
void LoopbackRedirect::Answer(int status, const char* text) {
  std::string body = std::string("<!doctype html><meta charset=utf-8><title>Skirmora</title><p>") + text + "</p>";
  std::string reply = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                      "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\n\r\n" + body;
  // A short reply on loopback fits the socket's buffer; what does not fit is not worth a wait.
  (void)!send(client_, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  DropClient();
}

// A request may arrive in pieces over several calls; received_ carries it from one to the next.
bool LoopbackRedirect::Poll() {
  if (listener_ < 0) return false;
  if (client_ < 0) {
    client_ = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client_ < 0) return false;
    clientSince_ = std::chrono::steady_clock::now();
  } else if (std::chrono::steady_clock::now() - clientSince_ > kRequestTime) {
    DropClient();
    return false;
  }
  char buffer[2048];
  for (;;) {
    ssize_t n = recv(client_, buffer, sizeof buffer, 0);
    if (n > 0) {
      received_.append(buffer, static_cast<size_t>(n));
      if (received_.size() > kMaxRequestBytes) {
        DropClient();
        return false;
      }
      continue;
    }
    // EAGAIN means no more bytes for now, so the client is kept; an end of stream or another error
    // drops it.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      DropClient();
      return false;
    }
    break;
  }
  size_t lineEnd = received_.find("\r\n");
  // Only the first line is used, but the blank line after the headers is awaited too: closing a
  // socket with unread bytes can reset the connection and lose the reply.
  if (lineEnd == std::string::npos || received_.find("\r\n\r\n") == std::string::npos) return false;
  // "GET /callback?code=... HTTP/1.1"
  std::string line = received_.substr(0, lineEnd);
  size_t first = line.find(' '), last = line.rfind(' ');
  std::map<std::string, std::string> query;
  // A line with a single space has first == last and is refused before ParseTarget sees it.
  if (line.rfind("GET ", 0) != 0 || first == last || !ParseTarget(line.substr(first + 1, last - first - 1), query)) {
    Answer(404, "Not found.");
    return false;
  }
  // Replaced only on success, so a stray request leaves an earlier result alone. The listener
  // stays open until Close.
  query_ = std::move(query);
  Answer(200, "Signed in to Skirmora. You can close this window and return to the game.");
  return true;
}

}  // namespace eng
