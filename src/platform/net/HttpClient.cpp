/*
 * Runs HTTP exchanges on one libcurl multi handle without blocking. Send configures an easy handle
 * and stores it in transfers_, or puts a request it cannot start into failedAtOnce_. Poll advances
 * the transfers, lets Finish write each outcome into its request, frees the curl handles and then
 * runs the callbacks. While a transfer runs, curl calls back into its Transfer to fill in the body
 * and headers, so nothing moves unless Poll is called regularly.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace eng {

namespace {

// Counts the headers of the whole exchange, redirects included, since headerBytes is not reset
// between replies.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr long kMaxRedirects = 5;

// curl's global setup has to come before its other calls and should not run twice at once;
// call_once covers several clients being made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

bool IsHttps(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() < scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

}  // namespace

// curl keeps raw pointers to this object, its errorBuffer and its postBody. It therefore lives
// behind a unique_ptr, whose target stays put when transfers_ grows or erases. It has no
// destructor of its own: whoever drops it must free easy and headerList first.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  DoneCallback onDone;
  CURL* easy = nullptr;
  std::string postBody;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
  bool secure = false;  // asked for over https
  size_t headerBytes = 0;

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    size_t n = size * count;
    // Reaching the limit exactly is allowed: with a limit of 100 and 90 bytes held, a chunk of 10
    // fits and one of 11 aborts. The flag tells Finish the reason, since curl itself reports just
    // a write error.
    if (t.request->body_.size() + n > t.request->maxReplyBytes) {
      t.tooLarge = true;
      return 0;  // makes curl abort the transfer
    }
    t.request->body_.append(data, n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    size_t n = size * count;
    t.headerBytes += n;
    if (t.headerBytes > kMaxHeaderBytes) return 0;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
      t.request->headers_.clear();  // a new reply after a redirect or a 100 Continue
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      // Splitting at the first colon keeps later ones in the value. Repeated headers are kept in
      // order of arrival, and the blank line that ends the block has no colon and is skipped.
      t.request->headers_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
  }
};

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

// Easy handles must leave the multi handle before they are cleaned up, and the multi handle goes
// last. Requests still running become Failed, so code waiting on done() gets an end, but their
// callbacks are not run.
HttpClient::~HttpClient() {
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headerList);
    t->request->state_ = HttpRequest::State::Failed;
    t->request->error_ = "the HTTP client was shut down";
  }
  curl_multi_cleanup(multi_);
}

HttpClient* HttpClient::Get() {
  return Engine::Exists() ? Engine::Get().GetSystem<HttpClient>() : nullptr;
}

void HttpClient::Send(std::shared_ptr<HttpRequest> request, DoneCallback onDone) {
  if (!request) return;
  if (request->sent_) {
    Log::Error("HTTP: a request was sent twice; the second send is ignored");
    return;
  }
  request->sent_ = true;

  // The state is set before the request is moved away, so done() is already true when Send
  // returns.
  auto failAtOnce = [&](std::string error) {
    request->state_ = HttpRequest::State::Failed;
    request->error_ = std::move(error);
    failedAtOnce_.emplace_back(std::move(request), std::move(onDone));
  };
  if (request->url_.empty()) return failAtOnce("no address given");
  if (Settings::Main().GetBool("offline", false)) return failAtOnce("offline (the offline setting is on)");

  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->onDone = std::move(onDone);
  t->easy = curl_easy_init();
  if (!t->easy) return failAtOnce("could not start a transfer");
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A reply over https may not send us on over plain http, where anyone on the way can read and
  // change the exchange.
  bool secure = IsHttps(request->url_);
  t->secure = secure;
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (std::string ca = Settings::Main().GetString("tls_ca_file"); !ca.empty())
    curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());  // copied by curl
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Fractions count: 0.5 becomes 500 ms. A value cut down to 0 ms means curl's default for
  // connecting and no limit at all for the whole exchange.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request->connectTimeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request->timeoutSeconds * 1000));
  // Lets curl refuse early when the server announces the size; OnBody catches replies of
  // unannounced size and those that grow when decoded.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxReplyBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // limits apply to the decoded reply
  curl_easy_setopt(e, CURLOPT_USERAGENT, "skirmora");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  for (const auto& [name, value] : request->headers) {
    std::string line = name + ": " + value;
    // A failed append returns null and leaves the list as it was, so the old head is kept and can
    // still be freed.
    if (curl_slist* more = curl_slist_append(t->headerList, line.c_str())) t->headerList = more;
  }
  if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
  if (request->method_ == HttpRequest::Method::PostForm) {
    // Escaping keeps separators inside values apart from the real ones: {a, "x y"} and {b, "1&2"}
    // become "a=x%20y&b=1%262".
    for (const auto& [name, value] : request->formFields_) {
      char* n = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
      char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
      if (!t->postBody.empty()) t->postBody += '&';
      t->postBody += n ? n : "";
      t->postBody += '=';
      t->postBody += v ? v : "";
      curl_free(n);
      curl_free(v);
    }
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
    // curl does not copy this body, so postBody must not change from here until the transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
  }
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    curl_slist_free_all(t->headerList);
    return failAtOnce("could not start a transfer");
  }
  transfers_.push_back(std::move(t));
}

// Any reply counts as Done, even a 404. On failure the partial body is thrown away and the most
// specific reason wins, with curl's general text as the last resort.
void HttpClient::Finish(Transfer& t, int curlCode) {
  HttpRequest& r = *t.request;
  if (curlCode == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = static_cast<int>(status);
    r.state_ = HttpRequest::State::Done;
    return;
  }
  r.state_ = HttpRequest::State::Failed;
  r.body_.clear();
  if (t.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED)
    r.error_ = "reply larger than " + std::to_string(r.maxReplyBytes) + " bytes";
  else if (t.secure && curlCode == CURLE_UNSUPPORTED_PROTOCOL)
    r.error_ = "refused a redirect from https to an address that is not https";
  else if (t.errorBuffer[0])
    r.error_ = t.errorBuffer;
  else
    r.error_ = curl_easy_strerror(static_cast<CURLcode>(curlCode));
}

void HttpClient::Poll() {
  std::vector<std::pair<std::shared_ptr<HttpRequest>, DoneCallback>> finished;
  finished.swap(failedAtOnce_);

  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(transfers_.begin(), transfers_.end(),
                             [&](const auto& t) { return t->easy == msg->easy_handle; });
      if (it == transfers_.end()) continue;
      Transfer& t = **it;
      // The result is read before the handle is removed, because removal invalidates msg.
      Finish(t, msg->data.result);
      curl_multi_remove_handle(multi_, t.easy);
      curl_easy_cleanup(t.easy);
      curl_slist_free_all(t.headerList);
      // Request and callback are moved out before erase destroys the Transfer. Callbacks wait
      // until this loop is over, since a Send from one would change transfers_ in the middle of
      // it.
      finished.emplace_back(std::move(t.request), std::move(t.onDone));
      transfers_.erase(it);
    }
  }
  // Callbacks may send new requests; they join the next poll.
  for (auto& [request, onDone] : finished)
    if (onDone) onDone(*request);
}

}  // namespace eng
