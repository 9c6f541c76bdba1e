#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/DataRanking.h"
#include "online/FacebookUser.h"
#include "online/Listeners.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpRequest.h"
#include "session/ILeaderboardReports.h"

namespace eng {
class Sprite;
}

// Social login and the leaderboard client, one for the whole app (kept across scenes, reached
// through `instance`). Logs in by button or, once the player has logged in before, by itself at
// start; reads the profile; posts results; fetches the rankings and the country code; downloads
// pictures. Everything runs from the frame on the HTTP client; nothing waits.
class FacebookManager : public eng::Component, public ILeaderboardReports {
 public:
  static inline eng::Ref<FacebookManager> instance;
  static inline Listeners onLoggedIn, onGetPlayerData;
  // The one service path after the leaderboard's base address (the `leaderboard_url` setting).
  static constexpr const char* kServicePath = "/kiln/brawlhub/brawl_hub_new.php";
  static constexpr const char* kFlagAtlas = "flags";

  bool canLogin = false;
  std::optional<FacebookUser> player;  // empty until the profile arrives
  bool hasInternet = false;
  int failTime = 0;

  // The live instance, made on an object of its own (kept across scenes) when there is none.
  static FacebookManager* Ensure();

  void OnLoginClick();
  void GetPlayerInfo();
  void PostPlayerScore(int score, const std::optional<FacebookUser>& user);
  void PostScoreOnlineMode(const std::string& topCharacter, int topWeapon) override;
  void PostSurvivalMode(const std::string& topCharacter, int topWeapon) override;
  void PostBestScore(int score) override {
    if (player) PostPlayerScore(score, player);
  }
  // The callback gets the parsed reply; on any error it is never called.
  void GetListHighScore(int number, bool isOnline, std::function<void(const DataRanking&)> callBack,
                        const std::optional<FacebookUser>& currentPlayer);
  void LoadCountryCode();
  void LoadImgEnumerator(const std::string& url, std::function<void(std::shared_ptr<eng::Image>)> callback);

  bool IsLoggedIn() const;
  // The flag picture of a country code (compared lower-cased), or null when there is none.
  static const eng::Sprite* Flag(const std::string& countryCode);
  static std::string ServiceUrl();
  // A GET of a picture, decoded as PNG; errors are logged and call nothing back.
  static void DownloadPicture(const std::string& url, std::function<void(std::shared_ptr<eng::Image>)> callback);
  // Posts a form to the service address; `done` runs only on a 2xx reply. The post_ actions get
  // the provider's access token as a last, extra field when the player holds one.
  static void Send(eng::HttpRequest::FormFields fields, std::function<void(const eng::HttpRequest&)> done = {});

  void OnCreated() override;
  void OnDestroyed() override;
  // On a resume: if the last check found no network, check again at once.
  void OnApplicationPause(bool paused) override;

 private:
  void Login(bool pressed);
  void LoginWithSdk(bool pressed);
  void OnLoggedInWithSdk();
  void OnProfile(const eng::HttpRequest& reply);
  bool CanReport() const;
  eng::Routine AutoLogin();
  eng::Routine CheckInternet(float wait);

  bool loggingIn_ = false;
  int internetRoutine_ = 0;
};
