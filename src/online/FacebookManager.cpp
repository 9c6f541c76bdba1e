/*
 * Logs the player in through the social provider, reads the profile and exchanges form posts with
 * the leaderboard server. The start-up routine, a passed network check and a button press all lead
 * to LoginWithSdk, then through OnLoggedInWithSdk and GetPlayerInfo to OnProfile, which fills
 * player, stores the id and name and tells the listeners. Score reports read that stored id and
 * name rather than player. Requests return at once and their callbacks finish the work later;
 * canLogin and loggingIn_ keep the automatic paths from logging in unasked or twice.
 */
#include "online/FacebookManager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Atlas.h"
#include "platform/services/SocialLogin.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Png.h"
#include "services/Constant.h"
#include "session/Manager.h"

namespace {

eng::KeyValueStore& Store() {
  return eng::KeyValueStore::Main();
}

constexpr const char* kProfileFields = "id,name,email,picture.width(120).height(120)";
constexpr double kRequestSeconds = 15;

std::string Lower(std::string s) {
  // tolower is undefined for negative values, so a char above 127 has to pass through unsigned
  // char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What went wrong with a reply, for the log.
std::string Problem(const eng::HttpRequest& r) {
  // A transport error comes first, since there may be no status to show then. Otherwise the text
  // is the status with up to 200 characters of the body; a 500 with an empty body gives "HTTP
  // 500".
  if (!r.error().empty()) return r.error();
  return "HTTP " + std::to_string(r.status()) + (r.text().empty() ? "" : ": " + r.text().substr(0, 200));
}

}  // namespace

std::string FacebookManager::ServiceUrl() {
  std::string base = eng::Settings::Main().GetString("leaderboard_url");
  // An unset address stays empty instead of becoming a bare service path. Otherwise trailing
  // slashes are stripped, because kServicePath brings its own leading one.
  if (base.empty()) return base;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kServicePath;
}

const eng::Sprite* FacebookManager::Flag(const std::string& countryCode) {
  if (countryCode.empty()) return nullptr;
  const eng::Atlas& atlas = eng::Atlas::Get(kFlagAtlas);
  // The atlas is searched by lower-case name, so "FR" finds the sprite "fr".
  std::string name = Lower(countryCode);
  return atlas.sprites().contains(name) ? &atlas.sprites().at(name) : nullptr;
}

// The action has to be the first field: its value alone decides whether the access token is added.
// Without an HTTP client the call does nothing and done is not run.
void FacebookManager::Send(eng::HttpRequest::FormFields fields, std::function<void(const eng::HttpRequest&)> done) {
  eng::HttpClient* http = eng::HttpClient::Get();
  if (!http) return;
  // Only posts need to prove who sends them; the token goes nowhere else.
  bool post = !fields.empty() && fields.front().second.starts_with("post_");
  if (eng::SocialLogin* sdk = eng::SocialLogin::Find(); post && sdk && sdk->IsLoggedIn())
    fields.emplace_back("access_token", sdk->accessToken());
  auto request = eng::HttpRequest::PostForm(ServiceUrl(), std::move(fields));
  request->timeoutSeconds = kRequestSeconds;
  request->connectTimeoutSeconds = 5;
  http->Send(request, [done = std::move(done)](eng::HttpRequest& reply) {
    if (!reply.ok()) {
      eng::Log::Warn("Leaderboard: {}", Problem(reply));
      return;
    }
    if (done) done(reply);
  });
}

void FacebookManager::DownloadPicture(const std::string& url,
                                      std::function<void(std::shared_ptr<eng::Image>)> callback) {
  eng::HttpClient* http = eng::HttpClient::Get();
  if (!http || url.empty()) return;
  auto request = eng::HttpRequest::Get(url);
  request->timeoutSeconds = kRequestSeconds;
  // Caps the picture reply at 1,048,576 bytes (1 MiB).
  request->maxReplyBytes = 1u << 20;
  http->Send(request, [callback = std::move(callback)](eng::HttpRequest& reply) {
    if (!reply.ok()) {
      eng::Log::Warn("Picture download: {}", Problem(reply));
      return;
    }
    // The address comes from a server's reply, so the bytes may be in any format; what does not
    // decode as PNG ends here with a log line.
    std::optional<eng::Image> image = eng::Png::Decode(reply.bytes());
    if (!image) {
      eng::Log::Warn("Picture download: the reply is not a PNG picture");
      return;
    }
    if (callback) callback(std::make_shared<eng::Image>(std::move(*image)));
  });
}

void FacebookManager::LoadImgEnumerator(const std::string& url,
                                        std::function<void(std::shared_ptr<eng::Image>)> callback) {
  DownloadPicture(url, std::move(callback));
}

FacebookManager* FacebookManager::Ensure() {
  if (instance) return instance.get();
  eng::GameObject* holder = eng::Engine::Get().CreateObject("FacebookManager");
  holder->DontDestroyOnLoad();
  return holder->AddComponent<FacebookManager>();
}

void FacebookManager::OnCreated() {
  // A second manager, for example from a scene loaded again, removes its own object and returns
  // before starting any routine, so the first keeps its login state and stays the instance.
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
  // The flag is stored by OnLoggedInWithSdk after a first successful login; until then the
  // automatic paths leave the player alone.
  canLogin = Store().GetInt("auto_login", 0) == 1;
  if (eng::SocialLogin* sdk = eng::SocialLogin::Find(); sdk && !sdk->IsInitialized()) sdk->Init({});
  StartRoutine(AutoLogin());
  internetRoutine_ = StartRoutine(CheckInternet(0));
}

void FacebookManager::OnDestroyed() {
  // A duplicate being destroyed must not clear the reference to the manager that stays.
  if (instance.get() == this) instance = nullptr;
}

void FacebookManager::OnApplicationPause(bool paused) {
  if (paused || hasInternet) return;
  // Gives the new chain of checks its full number of retries. The pending check is stopped first
  // so that two chains do not run side by side.
  failTime = 0;
  if (internetRoutine_) StopRoutine(internetRoutine_);
  internetRoutine_ = StartRoutine(CheckInternet(0));
}

bool FacebookManager::IsLoggedIn() const {
  eng::SocialLogin* sdk = eng::SocialLogin::Find();
  return sdk && sdk->IsLoggedIn();
}

// Looks once a second whether the SDK is ready, asking it to initialize again while it is not. The
// routine ends when there is no provider or once the SDK is ready, whether or not a login follows.
eng::Routine FacebookManager::AutoLogin() {
  for (;;) {
    co_await eng::WaitRealSeconds{1};
    eng::SocialLogin* sdk = eng::SocialLogin::Find();
    if (!sdk) co_return;
    if (sdk->IsInitialized()) {
      // The reachability check may have logged the player in already.
      if (canLogin && !player) LoginWithSdk(false);
      co_return;
    }
    sdk->Init({});
  }
}

eng::Routine FacebookManager::CheckInternet(float wait) {
  if (wait > 0) co_await eng::WaitRealSeconds{wait};
  std::string url = eng::Settings::Main().GetString("reachability_url");
  // Without an address of its own for the check, the leaderboard's base address serves as the
  // target.
  if (url.empty()) url = eng::Settings::Main().GetString("leaderboard_url");
  if (url.empty()) {
    // Nothing online is set up: nothing to reach, and asking again would not change that.
    hasInternet = false;
    internetRoutine_ = 0;
    eng::Log::Info("Online: off (no leaderboard_url is set)");
    co_return;
  }
  auto request = eng::HttpRequest::Get(url);
  request->timeoutSeconds = 10;
  if (eng::HttpClient* http = eng::HttpClient::Get()) http->Send(request);
  eng::WaitUntil replied{[request] { return request->done(); }};
  co_await replied;
  // The wait is over, so the id is dropped and a later resume does not try to stop this ending
  // routine. A retry below stores its own id.
  internetRoutine_ = 0;
  // Any reply, whatever its status, means the network works.
  hasInternet = request->state() == eng::HttpRequest::State::Done;
  if (!hasInternet) {
    eng::Log::Info("Reachability: {}", request->error());
    // With failTime starting at 0, the first five failures each raise it and plan another check
    // two seconds later. The sixth finds it at 5 and stops, until a resume resets the count.
    if (failTime > 4) co_return;
    ++failTime;
    internetRoutine_ = StartRoutine(CheckInternet(2));
    co_return;
  }
  if (!IsLoggedIn() && canLogin) Login(false);
}

void FacebookManager::OnLoginClick() {
  Login(true);
}

// pressed tells a button press from an automatic attempt, and it is carried through a late SDK
// initialization so that LoginWithSdk can still tell them apart.
void FacebookManager::Login(bool pressed) {
  eng::SocialLogin* sdk = eng::SocialLogin::Find();
  if (!sdk) return;
  if (sdk->IsInitialized()) return LoginWithSdk(pressed);
  sdk->Init([this, pressed](bool ok) {
    if (!ok) {
      eng::Log::Warn("Failed to Initialize the Facebook SDK");
      return;
    }
    LoginWithSdk(pressed);
  });
}

void FacebookManager::LoginWithSdk(bool pressed) {
  eng::SocialLogin* sdk = eng::SocialLogin::Find();
  // One login at a time for the start-up and the reachability check; a press starts over.
  if (!sdk || (loggingIn_ && !pressed)) return;
  // A session the SDK already holds skips the login dialog and goes straight to the profile
  // request.
  if (sdk->IsLoggedIn()) return OnLoggedInWithSdk();
  loggingIn_ = true;
  // The provider may answer after this component is gone, so the callback holds a Ref and tests it
  // before touching any member.
  eng::Ref<FacebookManager> self = this;
  sdk->LogIn("public_profile", [self](bool loggedIn) {
    if (!self) return;
    // Cleared before the result is looked at, so a cancelled login does not block later automatic
    // attempts.
    self->loggingIn_ = false;
    if (!loggedIn) {
      eng::Log::Info("User cancelled login");
      return;
    }
    self->OnLoggedInWithSdk();
  });
}

void FacebookManager::OnLoggedInWithSdk() {
  // The store is written only when the flag changes from off to on; later logins find canLogin
  // already set and skip the save.
  if (!canLogin) {
    Store().SetInt("auto_login", 1);
    Store().Save();
  }
  GetPlayerInfo();
  canLogin = true;
}

void FacebookManager::GetPlayerInfo() {
  eng::SocialLogin* sdk = eng::SocialLogin::Find();
  if (!sdk) return;
  // The flag covers the profile request too. Otherwise the start-up routine and the network check
  // could both ask for the profile while the first reply is still on its way.
  loggingIn_ = true;
  eng::Ref<FacebookManager> self = this;
  sdk->RequestProfile(kProfileFields, [self](const eng::HttpRequest& reply) {
    if (!self) return;
    self->loggingIn_ = false;
    self->OnProfile(reply);
  });
}

void FacebookManager::OnProfile(const eng::HttpRequest& reply) {
  std::string error;
  std::optional<FacebookUser> profile;
  // The body is parsed even when the status is an error, because the provider's own message in it
  // says more than the status does.
  if (reply.done() && !reply.text().empty()) profile = FacebookUser::FromProfile(reply.text(), error);
  if (!profile || !reply.ok()) {
    // The parser's message is logged when there is one. If nothing was parsed, or the profile was
    // fine but the status was not, the text from Problem is used.
    eng::Log::Warn("Profile request: {}", profile || error.empty() ? Problem(reply) : error);
    return;
  }
  eng::SocialLogin* sdk = eng::SocialLogin::Find();
  if (!sdk) return;
  // The id is handed to the SDK and then read back, so the player carries the id the SDK reports.
  sdk->SetUserIdFromProfile(profile->userID);
  FacebookUser user;
  user.userID = sdk->userId();
  Tessera::Constant::SendUserProperty(Tessera::Constant::SOCIAL_ID, user.userID);
  user.userName = profile->userName;
  user.email = profile->email;
  user.avatarURL = profile->avatarURL;
  player = std::move(user);
  // Called on the stored player, not on the local user, so the picture slot is created in the
  // object that stays.
  if (!player->avatarURL.empty()) player->GetAvatarPicture();
  // These must be stored before PostPlayerScore, which reads the id and name from the store and
  // not from its argument.
  Store().SetString("fb_userID", player->userID);
  Store().SetString("fb_name", player->userName);
  Store().Save();
  // The best score is kept as a float and loses its fraction here: 12.9 is posted as 12.
  PostPlayerScore(static_cast<int>(Store().GetFloat("HighScore", 0)), player);
  // Listeners are told last, when player and the stored values are already in place for them to
  // read.
  onLoggedIn.Notify();
  onGetPlayerData.Notify();
}

// A stored id is enough: a player from an earlier session can report without a live login, and
// Send then adds no token.
bool FacebookManager::CanReport() const {
  if ((IsLoggedIn() && player) || Store().HasKey("fb_userID")) return true;
  eng::Log::Info("Need to login first");
  return false;
}

namespace {

void Uploaded(const eng::HttpRequest&) {
  eng::Log::Info("Form upload complete!");
}

}  // namespace

void FacebookManager::PostPlayerScore(int score, const std::optional<FacebookUser>&) {
  if (!CanReport()) return;
  Send({{"action", "post_score"},
        {"userID", Store().GetString("fb_userID", "")},
        {"name", Store().GetString("fb_name", "")},
        {"authen_type", "fb"},
        {"score", std::to_string(score)}},
       Uploaded);
}

void FacebookManager::PostScoreOnlineMode(const std::string& topCharacter, int topWeapon) {
  if (!CanReport()) return;
  // The totals are read from the session's counters at the moment of the call; the caller supplies
  // just the favourite character and weapon.
  const DataTracking& counts = Manager::Instance()->dataTracking;
  Send({{"action", "post_online_mode"},
        {"userID", Store().GetString("fb_userID", "")},
        {"total", std::to_string(counts.total)},
        {"totalwin", std::to_string(counts.totalWin)},
        {"top_weapon", std::to_string(topWeapon)},
        {"top_character", topCharacter}},
       Uploaded);
}

void FacebookManager::PostSurvivalMode(const std::string& topCharacter, int topWeapon) {
  if (!CanReport()) return;
  const DataTracking& counts = Manager::Instance()->dataTracking;
  Send({{"action", "post_survival_mode"},
        {"userID", Store().GetString("fb_userID", "")},
        {"maxRound", std::to_string(counts.maxRound)},
        {"totalSurvival", std::to_string(counts.totalSurvival)},
        {"top_weapon", std::to_string(topWeapon)},
        {"top_character", topCharacter}},
       Uploaded);
}

void FacebookManager::GetListHighScore(int number, bool, std::function<void(const DataRanking&)> callBack,
                                       const std::optional<FacebookUser>&) {
  eng::HttpRequest::FormFields fields{{"action", "get_online_new"}, {"count", std::to_string(number)}};
  // The id is optional here, so a player who has not logged in can still fetch the lists.
  if (Store().HasKey("fb_userID")) fields.emplace_back("userID", Store().GetString("fb_userID", ""));
  Send(std::move(fields), [callBack = std::move(callBack)](const eng::HttpRequest& reply) {
    // The logged text is cut at 2000 characters; the parser below gets the whole reply.
    eng::Log::Info("Ranking: {}", reply.text().substr(0, 2000));
    std::string error;
    std::optional<DataRanking> ranking = DataRanking::Parse(reply.text(), error);
    if (!ranking) {
      eng::Log::Warn("Ranking: {}", error);
      return;
    }
    if (callBack) callBack(*ranking);
  });
}

void FacebookManager::LoadCountryCode() {
  Send({{"action", "get_countrycode"}}, [](const eng::HttpRequest& reply) {
    // The body is stored exactly as received, with no check or trimming, and saved at once.
    Store().SetString("country_code", reply.text());
    Store().Save();
    eng::Log::Info("Country code: {}", reply.text());
  });
}
