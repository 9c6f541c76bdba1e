// The online flow of content/scripts/online_battle.txt against the leaderboard server and the local
// identity provider of tools/, both on loopback ports picked here.
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "CountryTable.h"
#include "LeaderboardServer.h"
#include "LeaderboardService.h"
#include "ScreensFixture.h"
#include "SqliteStore.h"
#include "TokenVerifier.h"
#include "online/ServicesManager.h"
#include "platform/net/HttpClient.h"
#include "platform/services/SocialLogin.h"
#include "screens/ranking/UIRankingManager.h"
#include "screens/splash/LoadingAnim.h"

// POSIX leaves this declaration to the program. posix_spawnp below gets it so that the child runs
// with this process's environment.
extern char** environ;

namespace {

// tools/identity_provider.py on a free loopback port, stopped with the test.
class IdentityProvider {
 public:
  // Starts the script with port 0, so the system picks a free port, and learns the number from the
  // file the script is told to write. The wait is up to 1000 rounds of 10 ms, about ten seconds.
  // If the spawn fails or no number turns up, port_ stays 0 and SetUp's assertion reports it.
  explicit IdentityProvider(const std::filesystem::path& folder) {
    std::string portFile = (folder / "provider.port").string();
    std::string script = std::string(SKIRMORA_SOURCE_DIR) + "/tools/identity_provider.py";
    const char* argv[] = {"python3", script.c_str(), "--port", "0", "--port-file", portFile.c_str(), nullptr};
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) pid_ = 0;
    for (int i = 0; i < 1000 && pid_ && port_ == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Opened anew each round, because the file may not exist yet. A failed read leaves port_ at
      // 0 and the loop goes on.
      std::ifstream in(portFile);
      in >> port_;
    }
  }
  // The check on pid_ matters: kill with pid 0 would signal this test's whole process group.
  // waitpid then reaps the child, so no zombie stays behind and the process is gone before the
  // folder is removed.
  ~IdentityProvider() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // A token for a test user, signed in as a native app does it, without following the redirect.
  std::string TokenFor(const std::string& user) const {
    // Runs the authorization code flow in two requests: /authorize answers with a redirect that
    // carries a code, and /token trades the code for an access token. The code_challenge is the
    // S256 hash of the code_verifier posted below, so the two strings can only be changed
    // together. login_hint names the user to sign in.
    httplib::Client client("127.0.0.1", port_);
    // Already percent-encoded, since it is pasted as it stands into both the query and the form
    // body. Nothing has to listen there: httplib does not follow redirects by default, so the
    // Location header can be read directly.
    const std::string redirect = "http%3A%2F%2F127.0.0.1%3A9%2Fcallback";
    auto code = client.Get(
        "/authorize?response_type=code&client_id=t&state=s&code_challenge_method=S256"
        "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM&login_hint=" +
        user + "&redirect_uri=" + redirect);
    if (!code) return "";
    std::string location = code->get_header_value("Location");
    // Skips the five characters of "code=" and cuts at the next '&': a location ending in
    // "?code=abc&state=s" gives "abc". When the code comes last, find returns npos and the rest is
    // kept whole.
    std::string value = location.substr(location.find("code=") + 5);
    value = value.substr(0, value.find('&'));
    auto token = client.Post("/token",
                             "grant_type=authorization_code&client_id=t&code=" + value + "&redirect_uri=" + redirect +
                                 "&code_verifier=dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk",
                             "application/x-www-form-urlencoded");
    // An empty string stands for both no reply and a reply without a token, so callers test for
    // emptiness.
    return token ? nlohmann::json::parse(token->body).value("access_token", "") : "";
  }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

// Runs the leaderboard server inside the test process, on its own thread, with the identity
// provider as a child process beside it. The members are declared so that destruction takes
// server_ before service_, and service_ before the store_ and countries_ it was built from.
class OnlineFlowTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a string
    // literal.
    char name[] = "/tmp/skirmora-online-flow-XXXXXX";
    folder_ = mkdtemp(name);
    // First of the servers, because the service, the verifier and the settings below are all built
    // from URLs that contain its port.
    provider_.emplace(folder_);
    ASSERT_GT(provider_->port(), 0) << "the local identity provider did not start";
    std::string error;
    // Requests here come from loopback, so both loopback ranges are given a country.
    countries_ = srv::CountryTable::Parse("127.0.0.0/8 SE\n::1/128 SE\n", error);
    store_.emplace(folder_ / "leaderboard.db");
    service_.emplace(*store_, *countries_, provider_->Url("/picture/{userID}.png"));
    verifier_.emplace(provider_->Url("/me"));
    service_->SetTokenVerifier(&*verifier_);
    server_.emplace(*service_, srv::ServerLimits{});
    // Port 0 asks for a free port and Bind returns the one taken. Binding before the thread starts
    // means the number is known here without waiting.
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    // Listen holds its thread until Stop, so it gets one of its own. The loop after it keeps the
    // test from posting before the server runs.
    thread_ = std::thread([this] { server_->Listen(); });
    while (!server_->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto& s = eng::Settings::Main();
    s.Set("leaderboard_url", "http://127.0.0.1:" + std::to_string(port_));
    s.Set("login_authorize_url", provider_->Url("/authorize"));
    s.Set("login_token_url", provider_->Url("/token"));
    s.Set("login_profile_url", provider_->Url("/me"));
    // The user the game signs in as; the test later expects this id in fb_userID.
    s.Set("login_user", "ada");
  }
  void TearDown() override {
    for (const char* key :
         {"leaderboard_url", "login_authorize_url", "login_token_url", "login_profile_url", "login_user"})
      eng::Settings::Main().Set(key, "");
    // Stop has to come before join, since the thread ends when Listen returns.
    if (server_) {
      server_->Stop();
      thread_.join();
    }
    provider_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Makes a new client for each call. The body must already be form-encoded, as in
  // "name=Bo%20Lindqvist". The result is empty when no reply came, and the tests dereference it
  // directly.
  httplib::Result Post(const std::string& body) {
    httplib::Client client("127.0.0.1", port_);
    return client.Post(srv::LeaderboardServer::kServicePath, body, "application/x-www-form-urlencoded");
  }

  // The script with real time passing while requests are out, so the servers' replies land within
  // the script's waits as they would in a window, however busy the machine.
  bool Play(Launch& launch, const std::string& script) {
    if (!launch.driver->LoadScript(eng::Content::PathOf("scripts/" + script))) return false;
    launch.engine->LoadScene("Splash");
    // A bound against a script that never ends: 50 frames a second for 900 seconds of game time,
    // 45,000 frames in all.
    for (int i = 0; i < 50 * 900 && !launch.driver->finished() && !launch.engine->quitRequested(); ++i) {
      launch.engine->FrameHeadless();
      eng::HttpClient* http = eng::HttpClient::Get();
      // Game time runs ahead of real time here. A frame is 20 ms of game time, so sleeping 2 ms
      // while a request or sign-in is out holds the script to at most ten times real speed;
      // otherwise 50 microseconds keeps the run short.
      bool waiting = (http && http->pendingCount() > 0) || eng::SocialLogin::Find()->IsSigningIn();
      std::this_thread::sleep_for(std::chrono::microseconds(waiting ? 2000 : 50));
    }
    // Each failed script step becomes a test failure with its own text, so the log says more than
    // the false returned below.
    for (const std::string& f : launch.driver->failures()) ADD_FAILURE() << f;
    return launch.driver->finished() && launch.driver->exitCode() == 0;
  }

  std::filesystem::path folder_;
  std::optional<IdentityProvider> provider_;
  std::optional<srv::CountryTable> countries_;
  std::optional<srv::SqliteStore> store_;
  std::optional<srv::LeaderboardService> service_;
  std::optional<srv::TokenVerifier> verifier_;
  std::optional<srv::LeaderboardServer> server_;
  std::thread thread_;
  int port_ = 0;
};

// Goes through the whole path: bo posts a score and a record, a first launch runs its script, then
// a second launch logs in as ada, fights and posts. The checks read the result from three sides:
// the game's own state, the server's answer and the ranking popup.
TEST_F(OnlineFlowTest, LogInPlayAFetchedOpponentAndFindTheResultInTheRanking) {
  // Another player has posted, so there is a real profile to meet.
  std::string bo = provider_->TokenFor("bo");
  ASSERT_FALSE(bo.empty());
  ASSERT_EQ(Post("action=post_score&userID=bo&name=Bo%20Lindqvist&authen_type=fb&score=40&access_token=" + bo)->status,
            200);
  ASSERT_EQ(Post("action=post_online_mode&userID=bo&total=9&totalwin=5&top_weapon=3&top_character=char_knight"
                 "&access_token=" +
                 bo)
                ->status,
            200);
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }

  // The first launch sat in a block of its own, so it has ended before this one starts.
  Launch later;
  ASSERT_TRUE(Play(later, "online_battle.txt"));
  // The opponent came from the server (a player who posted, possibly the player), not a stand-in.
  const std::string& met = LoadingAnim::Instance()->opponentName();
  EXPECT_TRUE(met == "Bo Lindqvist" || met == "Ada Quill") << met;
  EXPECT_EQ(ServicesManager::Instance()->opponent.name, met);
  EXPECT_EQ(eng::KeyValueStore::Main().GetString("fb_userID", ""), "ada");

  // The battle was posted, won or lost, and the ranking lists both players with the player's own row.
  auto own = nlohmann::json::parse(Post("action=get_online_new&count=50&userID=ada")->body)["user"];
  // The setup posted a record for bo alone, so a total of 1 is the single battle the script
  // played.
  EXPECT_EQ(own["onlineTotal"], 1);
  UIRankingManager* ranking = UIRankingManager::Instance();
  // One row for bo and one for ada, who joined the list by posting.
  EXPECT_EQ(ranking->rowCount(true), 2u);
  EXPECT_TRUE(ranking->gameObject().FindDescendant("userOnline")->activeSelf());
}

}  // namespace
