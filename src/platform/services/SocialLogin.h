#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/net/LoopbackRedirect.h"

namespace eng {

class HttpRequest;

// Social login on the desktop: the authorization-code flow with PKCE in the desktop's browser and a
// loopback redirect, against an identity provider whose addresses are settings
// (`login_authorize_url`, `login_token_url`, `login_profile_url`, `login_client_id`). With the
// `login_user` setting (headless runs, tests) no browser opens: the authorization address is
// fetched directly with that user as the login hint, and its redirect comes back to the loopback.
// The access token stays in memory only (the provider gives no refresh rules to keep it for) and
// is never logged. Callbacks run on the main thread, from the frame.
class SocialLogin : public EngineSystem {
 public:
  struct Token {
    std::string accessToken;
    std::string userId;  // empty when the provider leaves it to the profile
  };

  SocialLogin();
  ~SocialLogin() override;

  // The engine's service, or null.
  static SocialLogin* Find();

  bool IsInitialized() const { return initialized_; }
  // Succeeds when the provider's addresses are set; `done` runs at once.
  void Init(const std::function<void(bool ok)>& done);
  bool IsLoggedIn() const { return !token_.accessToken.empty(); }
  // A sign-in is waiting for the browser, the provider or the token.
  bool IsSigningIn() const { return attempt_ != nullptr; }
  // Starts a sign-in asking for `scope`; `done(true)` once a token is held, `done(false)` when the
  // player refused, the provider failed, the sign-in timed out or a newer one replaced it (each
  // logged). `done` runs exactly once.
  void LogIn(const std::string& scope, std::function<void(bool loggedIn)> done);
  // GET of the provider's profile address with `fields`, carrying the token.
  void RequestProfile(const std::string& fields, std::function<void(const HttpRequest&)> done);
  // The user id of the held token (from the token reply, else the profile's "id"), and the token
  // itself for servers that verify it. Empty when not logged in.
  const std::string& userId() const { return token_.userId; }
  const std::string& accessToken() const { return token_.accessToken; }
  void SetUserIdFromProfile(const std::string& id) {
    if (token_.userId.empty()) token_.userId = id;
  }

  // The provider's token reply; nullopt with `error` set when it holds no usable token.
  static std::optional<Token> ParseTokenReply(std::string_view text, std::string& error);
  // base64url(SHA-256(verifier)) without padding.
  static std::string CodeChallenge(const std::string& verifier);

  void PollInput() override;

 private:
  struct Attempt;
  void Finish(bool loggedIn, const std::string& why);
  void Exchange(const std::string& code);

  bool initialized_ = false;
  Token token_;
  std::unique_ptr<Attempt> attempt_;
};

}  // namespace eng
