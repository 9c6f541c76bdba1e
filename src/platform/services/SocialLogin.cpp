/*
 * Signs the player in with the OAuth authorization code flow and PKCE, using a loopback address to
 * receive the redirect. Init must find the three addresses set before LogIn will start. LogIn
 * opens the authorization page, or fetches it itself when login_user is set, and leaves an Attempt
 * in attempt_. PollInput, called repeatedly, waits for the redirect and checks it; Exchange then
 * trades the code for a token, which RequestProfile sends along. Once attempt_ is set, its
 * outcomes go through Finish, which ends the attempt and tells the caller.
 */
#include "platform/services/SocialLogin.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

extern char** environ;

namespace eng {

namespace {

constexpr size_t kMaxTokenBytes = 4096;
constexpr double kDefaultTimeoutSeconds = 300;

// Base64 in the URL alphabet and without '=' padding, the form PKCE asks for. Three bytes give
// four characters, and a tail of one or two bytes gives two or three: the single byte 0xFF becomes
// "_w".
std::string Base64Url(const unsigned char* data, size_t size) {
  static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  for (size_t i = 0; i < size; i += 3) {
    uint32_t n = static_cast<uint32_t>(data[i]) << 16;
    if (i + 1 < size) n |= static_cast<uint32_t>(data[i + 1]) << 8;
    if (i + 2 < size) n |= data[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    if (i + 1 < size) out += kAlphabet[(n >> 6) & 63];
    if (i + 2 < size) out += kAlphabet[n & 63];
  }
  return out;
}

// Unguessable text for the PKCE verifier and the state; empty when the system has no randomness.
std::string RandomText(size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) return {};
  return Base64Url(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

// Percent-encodes all but the unreserved URL characters, so a value cannot end its query field
// early: "a b" becomes "a%20b".
std::string Escape(const std::string& s) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, since a negative char from UTF-8 text would index in front of kHex.
  for (unsigned char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string WithQuery(const std::string& url, const std::string& query) {
  // An address from the settings may already have a query, and then the new fields are joined with
  // '&'.
  return url + (url.find('?') == std::string::npos ? '?' : '&') + query;
}

// The desktop's opener, without a shell between us and the address.
bool OpenInBrowser(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  // xdg-open hands the address on and returns at once; reap it so it leaves no zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  // Starting the process is not enough: xdg-open reports through its exit code whether it found
  // something to open the address with.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// All that belongs to one sign-in, so that dropping this object drops its verifier, state and
// redirect together.
struct SocialLogin::Attempt {
  std::function<void(bool)> done;
  LoopbackRedirect redirect;
  std::string verifier, state;
  // On the steady clock, so a change of the system time neither ends a sign-in nor prolongs it.
  std::chrono::steady_clock::time_point deadline;
  std::shared_ptr<HttpRequest> pending;  // the headless authorization fetch or the token exchange
  bool exchanging = false;
};

// Both are defined here because destroying the owned Attempt needs its full type, which is only
// known in this file.
SocialLogin::SocialLogin() = default;
SocialLogin::~SocialLogin() = default;

SocialLogin* SocialLogin::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<SocialLogin>() : nullptr;
}

// Reads the settings afresh on each call, so addresses set later are picked up by the next try.
// The callback runs before Init returns.
void SocialLogin::Init(const std::function<void(bool)>& done) {
  const Settings& s = Settings::Main();
  initialized_ = !s.GetString("login_authorize_url").empty() && !s.GetString("login_token_url").empty() &&
                 !s.GetString("login_profile_url").empty();
  // Callers retry every second until it succeeds: say why once.
  static bool told = false;
  if (!initialized_ && !told) {
    told = true;
    Log::Info("Social login: off until login_authorize_url, login_token_url and login_profile_url are set");
  }
  if (done) done(initialized_);
}

// The verifier stays here until the exchange and only this hash goes out with the first request.
// The 32 bytes of SHA-256 come out as 43 characters.
std::string SocialLogin::CodeChallenge(const std::string& verifier) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(verifier.data(), verifier.size(), digest, &length, EVP_sha256(), nullptr);
  return Base64Url(digest, length);
}

std::optional<SocialLogin::Token> SocialLogin::ParseTokenReply(std::string_view text, std::string& error) {
  // With exceptions off, broken text yields a discarded value, which is not an object and so fails
  // the next check.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    error = "the token reply is not a JSON object";
    return std::nullopt;
  }
  auto token = json.find("access_token");
  if (token == json.end() || !token->is_string() || token->get_ref<const std::string&>().empty() ||
      token->get_ref<const std::string&>().size() > kMaxTokenBytes) {
    error = json.contains("error") ? "the provider refused the code" : "the token reply holds no access_token";
    return std::nullopt;
  }
  const std::string& value = token->get_ref<const std::string&>();
  // It travels in a header and a form field: printable ASCII only.
  for (unsigned char c : value)
    if (c <= 0x20 || c >= 0x7f) {
      error = "the access token holds characters a header cannot carry";
      return std::nullopt;
    }
  // The type may be absent, but if given it must be "bearer" in any letter case; a value that is
  // not text counts as empty and is refused.
  if (auto type = json.find("token_type"); type != json.end()) {
    std::string t = type->is_string() ? type->get<std::string>() : "";
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t != "bearer") {
      error = "the token is not a bearer token";
      return std::nullopt;
    }
  }
  Token result{value, ""};
  // Optional: a missing id, or one sent as a number, leaves userId empty and the login still
  // succeeds.
  if (auto id = json.find("user_id"); id != json.end() && id->is_string()) result.userId = id->get<std::string>();
  return result;
}

void SocialLogin::LogIn(const std::string& scope, std::function<void(bool)> done) {
  // A new sign-in (the player pressed the button again, say after closing the browser) replaces
  // the one still waiting.
  if (attempt_) Finish(false, "a new sign-in replaces the one under way");
  auto attempt = std::make_unique<Attempt>();
  attempt->done = std::move(done);
  // Used instead of Finish because the attempt is still local and attempt_ does not hold it yet.
  // The callback runs before LogIn returns.
  auto fail = [&attempt](const std::string& why) {
    Log::Warn("Social login: {}", why);
    if (attempt->done) attempt->done(false);
  };
  const Settings& s = Settings::Main();
  if (!initialized_) return fail("not initialised");
  // 48 bytes become 64 characters, within the 43 to 128 that PKCE allows a verifier; the 16 bytes
  // of the state become 22.
  attempt->verifier = RandomText(48);
  attempt->state = RandomText(16);
  if (attempt->verifier.empty() || attempt->state.empty()) return fail("no randomness for the sign-in");
  std::string error;
  // Must come before the query is built, since the redirect address put in it is that of the open
  // listener.
  if (!attempt->redirect.Open(error)) return fail("cannot listen on loopback: " + error);
  attempt->deadline = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(
                          s.GetFloat("login_timeout_seconds", static_cast<float>(kDefaultTimeoutSeconds))));

  std::string query = "response_type=code&client_id=" + Escape(s.GetString("login_client_id", "skirmora")) +
                      "&redirect_uri=" + Escape(attempt->redirect.RedirectUri()) + "&scope=" + Escape(scope) +
                      "&state=" + Escape(attempt->state) + "&code_challenge=" + CodeChallenge(attempt->verifier) +
                      "&code_challenge_method=S256";
  std::string user = s.GetString("login_user");
  if (!user.empty()) query += "&login_hint=" + Escape(user);
  std::string url = WithQuery(s.GetString("login_authorize_url"), query);

  if (!user.empty()) {
    // No browser: the provider signs the hinted user in and redirects to the loopback at once.
    if (HttpClient* http = HttpClient::Get()) {
      attempt->pending = HttpRequest::Get(url);
      attempt->pending->timeoutSeconds = 15;
      // Sent without a handler; PollInput looks at the request's state itself.
      http->Send(attempt->pending);
    }
  } else if (Engine::Exists() && Engine::Get().headless()) {
    return fail("a headless run has no browser to sign in with; set login_user");
  } else if (!OpenInBrowser(url)) {
    return fail("could not open the desktop's browser (xdg-open)");
  } else {
    Log::Info("Social login: continue in the browser");
  }
  // Stored only after nothing has failed, so PollInput never sees a half-started sign-in.
  attempt_ = std::move(attempt);
}

void SocialLogin::Finish(bool loggedIn, const std::string& why) {
  if (!why.empty()) Log::Warn("Social login: {}", why);
  // Taken out of attempt_ before the callback runs, so a callback that calls LogIn again starts a
  // new attempt and does not replace the one being finished.
  std::unique_ptr<Attempt> attempt = std::move(attempt_);
  if (attempt && attempt->done) attempt->done(loggedIn);
}

void SocialLogin::Exchange(const std::string& code) {
  const Settings& s = Settings::Main();
  // Makes PollInput leave the attempt alone from now on: the sign-in deadline no longer applies
  // and the request's own 15 seconds do.
  attempt_->exchanging = true;
  // Read before the listener is closed. The token request must repeat the very address the
  // authorization request named, or the provider refuses the code.
  std::string redirectUri = attempt_->redirect.RedirectUri();
  attempt_->redirect.Close();
  attempt_->pending =
      HttpRequest::PostForm(s.GetString("login_token_url"), {{"grant_type", "authorization_code"},
                                                             {"code", code},
                                                             {"redirect_uri", redirectUri},
                                                             {"client_id", s.GetString("login_client_id", "skirmora")},
                                                             {"code_verifier", attempt_->verifier}});
  attempt_->pending->timeoutSeconds = 15;
  HttpClient* http = HttpClient::Get();
  if (!http) return Finish(false, "no HTTP client");
  http->Send(attempt_->pending, [this](HttpRequest& reply) {
    if (!attempt_) return;
    if (!reply.ok())
      return Finish(false, reply.error().empty()
                               ? "the token request was refused (HTTP " + std::to_string(reply.status()) + ")"
                               : reply.error());
    std::string error;
    auto token = ParseTokenReply(reply.text(), error);
    if (!token) return Finish(false, error);
    // Stored before Finish, so the callback can call RequestProfile straight away.
    token_ = std::move(*token);
    Finish(true, "");
  });
}

// Needs the token of an earlier successful LogIn. The reply is passed on whether or not it
// succeeded, so the callback must check it.
void SocialLogin::RequestProfile(const std::string& fields, std::function<void(const HttpRequest&)> done) {
  auto request =
      HttpRequest::Get(WithQuery(Settings::Main().GetString("login_profile_url"), "fields=" + Escape(fields)));
  request->timeoutSeconds = 15;
  request->headers.emplace_back("Authorization", "Bearer " + token_.accessToken);
  HttpClient* http = HttpClient::Get();
  if (!http) return;
  http->Send(request, [done = std::move(done)](HttpRequest& reply) {
    if (done) done(reply);
  });
}

// Moves a waiting sign-in on by one step and returns at once if no redirect has come, so it has to
// be called again and again.
void SocialLogin::PollInput() {
  if (!attempt_ || attempt_->exchanging) return;
  if (std::chrono::steady_clock::now() > attempt_->deadline) return Finish(false, "the sign-in timed out");
  if (attempt_->pending && attempt_->pending->done() && !attempt_->pending->ok()) {
    // A redirect the loopback answered reads as 200; anything else means the provider said no.
    if (!attempt_->redirect.Poll())
      return Finish(false, attempt_->pending->error().empty() ? "the provider refused the sign-in (HTTP " +
                                                                    std::to_string(attempt_->pending->status()) + ")"
                                                              : attempt_->pending->error());
  } else if (!attempt_->redirect.Poll()) {
    return;
  }
  const auto& query = attempt_->redirect.query();
  auto field = [&](const char* name) {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
  };
  // Compared before the error and the code are looked at, so those are taken only from a redirect
  // that answers this attempt. A missing state reads as empty and cannot match, as LogIn refuses
  // to start with an empty one.
  if (field("state") != attempt_->state) return Finish(false, "the redirect's state does not match this sign-in");
  if (!field("error").empty()) return Finish(false, "the sign-in was refused (" + field("error") + ")");
  if (field("code").empty()) return Finish(false, "the redirect carries no code");
  Exchange(field("code"));
}

}  // namespace eng
