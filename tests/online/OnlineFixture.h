/*
 * Lets online tests run the real client code against a server in the same process. SetUp registers
 * the handlers, starts the server, points the settings at its addresses and only then builds the
 * engine. A test changes the reply fields, drives frames with RunUntil or RunFor, and reads what
 * was sent through Bodies and BodiesOf. The handlers run beside the test's thread, so the list of
 * bodies is shared under a mutex.
 */
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LocalServer.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/services/SocialLogin.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Png.h"

// A headless engine with the HTTP client and the social login, against one loopback server that
// plays both the identity provider and the leaderboard: it signs in user "u1" without asking,
// answers the leaderboard's actions from the fields below and keeps every form body it was sent.
class OnlineTest : public ::testing::Test {
 protected:
  static constexpr const char* kServicePath = "/kiln/brawlhub/brawl_hub_new.php";

  void SetUp() override {
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    auto& http = server.http();
    http.Get("/authorize", [](const httplib::Request& req, httplib::Response& res) {
      // The state goes back unchanged, because a client uses it to tell the answer to its own
      // request from others.
      std::string target = req.get_param_value("redirect_uri") + "?state=" + req.get_param_value("state");
      res.set_redirect(target + (req.get_param_value("login_hint") == "refuser" ? "&error=access_denied" : "&code=c1"));
    });
    http.Post("/token", [](const httplib::Request& req, httplib::Response& res) {
      // The token is given only for the code handed out above, sent along with a verifier.
      bool good = req.get_param_value("code") == "c1" && !req.get_param_value("code_verifier").empty();
      res.status = good ? 200 : 400;
      res.set_content(
          good ? R"({"access_token":"tok-1","token_type":"bearer","user_id":"u1"})" : R"({"error":"invalid_grant"})",
          "application/json");
    });
    http.Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
      bool bearer = req.get_header_value("Authorization") == "Bearer tok-1";
      res.status = bearer ? 200 : 401;
      // The lock covers the reading of profile, a field of the fixture that tests may replace.
      std::lock_guard lock(mutex);
      res.set_content(bearer ? profile : R"({"error":{"message":"bad token"}})", "application/json");
    });
    http.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
      ++pictureRequests;
      eng::Image dot{1, 1, {200, 60, 40, 255}};
      std::vector<uint8_t> png = eng::Png::Encode(dot);
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    http.Post(kServicePath, [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      // Kept before the reply is chosen, so failed requests are listed too, and a test can see a
      // body before the client has its answer.
      bodies.push_back(req.body);
      std::string action = req.get_param_value("action");
      if (action == "get_online_new") return res.set_content(ranking, "application/json");
      if (action == "get_countrycode") return res.set_content("VN", "text/plain");
      if (action == "get_opponent") {
        res.status = opponentStatus;
        return res.set_content(opponent, "application/json");
      }
      // Posts such as post_score and post_online_mode end up here.
      res.set_content("ok", "text/plain");
    });
    server.Start();
    // The picture's address contains the server's own, so it is filled in once the server runs; 7
    // is the length of the word PICTURE.
    profile.replace(profile.find("PICTURE"), 7, server.Url("/pic.png"));

    auto& s = eng::Settings::Main();
    // Settings are shared by the whole process, so leftovers go first. They are set before the
    // engine and its systems exist.
    s.Clear();
    s.Set("leaderboard_url", server.Url(""));
    s.Set("login_authorize_url", server.Url("/authorize"));
    s.Set("login_token_url", server.Url("/token"));
    s.Set("login_profile_url", server.Url("/me"));
    s.Set("login_user", "u1");
    engine = std::make_unique<eng::Engine>(eng::Engine::Options{.seed = 1, .headless = true});
    InstallSystems();
  }
  // The client's systems only; screen tests install the whole game.
  virtual void InstallSystems() {
    engine->AddSystem<eng::HttpClient>();
    engine->AddSystem<eng::SocialLogin>();
  }
  void TearDown() override {
    engine->Shutdown();
    engine.reset();
    eng::Settings::Main().Clear();
  }

  // Runs frames until `done` holds; the bound of real time only stops a broken client from hanging.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine->FrameHeadless();
      // Leaves the server and network threads time to work between frames, which otherwise would
      // follow each other without a pause.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Frames for a while of real time, for checks that something does not happen.
  void RunFor(double seconds) {
    // The condition never holds, so the time limit is what ends the loop.
    RunUntil([] { return false; }, seconds);
  }

  std::vector<std::string> Bodies() {
    // Returns a copy made under the lock, so callers can go through it while the server adds more.
    std::lock_guard lock(mutex);
    return bodies;
  }
  std::vector<std::string> BodiesOf(const std::string& action) {
    std::vector<std::string> out;
    // The & after the name keeps an action from matching a longer one: get_online does not find
    // get_online_new. The second test catches a body with nothing but the action.
    for (const std::string& b : Bodies())
      if (b.starts_with("action=" + action + "&") || b == "action=" + action) out.push_back(b);
    return out;
  }

  std::mutex mutex;
  std::string profile = R"({"id":"u1","name":"Ada Quill","email":"ada@example.org",)"
                        R"("picture":{"data":{"url":"PICTURE"}}})";
  std::string ranking = R"({"user":{"userName":""},"online":[],"survival":[]})";
  std::string opponent = R"({"name":"Bo","country":"SE","picture":""})";
  int opponentStatus = 200;
  // Counted in a handler and read by the test without the mutex, hence atomic.
  std::atomic<int> pictureRequests = 0;
  std::vector<std::string> bodies;
  // Members are destroyed in reverse order, so the server goes before the fields its handlers use.
  LocalServer server;
  std::unique_ptr<eng::Engine> engine;
};
