#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// One HTTP exchange, made here and handed to HttpClient::Send; its result is read from the frame
// once done() is true. Failed means no reply arrived (bad address, offline, timeout, reply too
// large, TLS failure); Done means a reply arrived, whatever its status code.
class HttpRequest {
 public:
  enum class Method { Get, PostForm };
  enum class State { Pending, Done, Failed };
  using FormFields = std::vector<std::pair<std::string, std::string>>;

  // Replies above this are refused: enough for a profile picture, small enough to keep in memory.
  static constexpr size_t kDefaultMaxReplyBytes = 4u << 20;

  static std::shared_ptr<HttpRequest> Get(std::string url);
  // Fields are sent url-encoded as application/x-www-form-urlencoded, in the given order.
  static std::shared_ptr<HttpRequest> PostForm(std::string url, FormFields fields);

  // Limits; change them before sending.
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 30;  // whole exchange
  size_t maxReplyBytes = kDefaultMaxReplyBytes;
  // Extra request headers ("Authorization", say); never logged.
  std::vector<std::pair<std::string, std::string>> headers;

  Method method() const { return method_; }
  const std::string& url() const { return url_; }
  const FormFields& formFields() const { return formFields_; }

  State state() const { return state_; }
  bool done() const { return state_ != State::Pending; }
  // A reply with a 2xx status.
  bool ok() const { return state_ == State::Done && status_ >= 200 && status_ < 300; }
  int status() const { return status_; }
  const std::string& text() const { return body_; }
  std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()}; }
  // Why the request failed, or empty.
  const std::string& error() const { return error_; }
  // Value of a reply header (name compared without case), or empty.
  std::string Header(std::string_view name) const;

 private:
  friend class HttpClient;
  HttpRequest(Method method, std::string url, FormFields fields)
      : method_(method), url_(std::move(url)), formFields_(std::move(fields)) {}

  Method method_;
  std::string url_;
  FormFields formFields_;
  bool sent_ = false;
  State state_ = State::Pending;
  int status_ = 0;
  std::string body_;
  std::string error_;
  std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace eng
