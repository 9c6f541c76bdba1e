/*
 * Starts RemoteConfigControl against an HTTP server inside the test process and checks which
 * source a setting ends up coming from: the fetched reply, the key-value store or the constructor
 * defaults. Serve sets the answer and the address and has to come before StartControl, which
 * builds the manager and the control and runs frames until the log tells how the fetch ended. The
 * captured log is therefore both the signal to wait for and part of what is checked. Tests that
 * start more than once destroy both objects, run a frame and call ForgetProcessState in between.
 */
#include <atomic>
#include <chrono>
#include <climits>
#include <mutex>
#include <thread>

#include "LocalServer.h"
#include "ServicesFixture.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetModule.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/RemoteConfigReply.h"
#include "services/RemoteConfigControl.h"

namespace {

using namespace std::chrono_literals;

// The operators' server: answers /config with the reply and status the test sets.
class RemoteConfigTest : public ServicesFixture {
 protected:
  // The handler reads reply and status when a request comes in, on a server thread, so a test can
  // set them after Start as long as both sides take the mutex.
  RemoteConfigTest() {
    eng::InstallNet(engine);
    engine.AddSystem<eng::DesktopRemoteConfig>();
    server.http().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      res.status = status;
      if (status == 429) res.set_header("Retry-After", "120");
      res.set_content(reply, "application/json");
    });
    server.Start();
  }

  // Without this call remote_config_url stays unset, because the fixture clears the settings, and
  // the control reports that remote configuration is off.
  void Serve(std::string body, int code = 200) {
    std::lock_guard lock(mutex);
    reply = std::move(body);
    status = code;
    eng::Settings::Main().Set("remote_config_url", server.Url("/config"));
  }

  // Starts the control and runs frames until its fetch has been answered.
  RemoteConfigControl* StartControl() {
    // The manager starts with firebaseIsReady false, so a test that later finds it true knows it
    // was set after this point.
    StartManager(false);
    // Lines of an earlier start in the same test would otherwise satisfy Answered and end the wait
    // at once.
    logLines.clear();
    auto* control = Start<RemoteConfigControl>("RemoteConfigControl");
    for (int i = 0; i < 5000 && !Answered(); ++i) {
      engine.FrameHeadless();
      std::this_thread::sleep_for(1ms);
    }
    // After 5000 rounds of at least 1 ms the wait gives up and prints the captured log as
    // failures, which shows how far the start got.
    if (!Answered())
      for (auto& l : logLines) ADD_FAILURE() << l;
    return control;
  }
  bool Answered() const {
    return Logged("Fetch completed") || Logged("Fetch encountered") || Logged("Could not resolve") ||
           Logged("Remote configuration is off");
  }
  // Counts lines that contain the text, so a line holding it twice adds one.
  int Count(std::string_view part) const {
    int n = 0;
    for (const auto& l : logLines) n += l.find(part) != std::string::npos;
    return n;
  }

  std::mutex mutex;
  std::string reply;
  int status = 200;
  // Declared last and so destroyed first, while the mutex, reply and status that its handler uses
  // still exist.
  LocalServer server;
};

TEST_F(RemoteConfigTest, FirstStartWithoutANetworkRunsOnDefaults) {
  // No address set: said once, plainly, and no fetch is tried.
  RemoteConfigControl* c = StartControl();
  // The extra frames give a repeated message or a late fetch the chance to show up before the
  // counts are checked.
  for (int i = 0; i < 10; ++i) engine.FrameHeadless();
  EXPECT_TRUE(manager->firebaseIsReady);
  EXPECT_EQ(Count("Remote configuration is off (no remote_config_url is set)"), 1);
  EXPECT_EQ(Count("Fetch"), 0);
  EXPECT_EQ(Count("RemoteConfig configured"), 0);
  EXPECT_EQ(c->fullads_enable, 1);
  EXPECT_EQ(c->banner_enable_2, 1);
  EXPECT_EQ(c->ads_interval, 20);
  EXPECT_EQ(c->startapp_enable, 0);
  EXPECT_EQ(RemoteConfigControl::StartAppWaitSeconds(), 6);
  EXPECT_FALSE(RemoteConfigControl::loadRemoveConfigSuccess);
  EXPECT_FALSE(eng::KeyValueStore::Main().HasKey("ads_interval"));
}

// The reply mixes several cases: 2.7 is cut to 2, 1e12 stops at INT_MAX, and -1 is stored as sent
// although StartAppWaitSeconds then answers 6.
TEST_F(RemoteConfigTest, FetchedValuesAreTruncatedAppliedAndStoredForTheNextStart) {
  eng::KeyValueStore::Main().SetInt("banner_enable_2", 3);
  Serve(R"({"fullads_enable": 0, "ads_interval": 2.7, "time_load_startapp": -1, "joystick": 0, "more_game": 1e12,
            "unknown_key": 5})");
  RemoteConfigControl* c = StartControl();
  EXPECT_TRUE(Logged("Fetch completed successfully!"));
  EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time "));
  EXPECT_TRUE(Logged("OnRemoteDone 0 --"));
  EXPECT_TRUE(RemoteConfigControl::loadRemoveConfigSuccess);
  EXPECT_EQ(c->fullads_enable, 0);
  EXPECT_EQ(c->ads_interval, 2);
  EXPECT_EQ(c->banner_enable_2, 3);  // not in the reply: the stored value stays
  EXPECT_EQ(c->more_game, INT_MAX);
  EXPECT_EQ(c->time_load_startapp, -1);
  EXPECT_EQ(RemoteConfigControl::StartAppWaitSeconds(), 6);
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  EXPECT_EQ(store.GetInt("fullads_enable", -9), 0);
  EXPECT_EQ(store.GetInt("ads_interval", -9), 2);
  // The value sent as "joystick" is looked up under the store key "remove_joystick"; the default
  // of -9 tells a stored 0 from a missing key.
  EXPECT_EQ(store.GetInt("remove_joystick", -9), 0);
  EXPECT_EQ(store.GetInt("banner_enable_2", -9), 3);
  EXPECT_EQ(store.GetInt("time_load_startapp", -9), -1);

  // The next start cannot fetch; it runs on what this one stored.
  engine.Destroy(&c->gameObject());
  engine.Destroy(&manager->gameObject());
  engine.RunFrames(1);
  // This resets the success flag but not the key-value store, so what the first start wrote is
  // still there for the second.
  ForgetProcessState();
  Serve("", 503);
  c = StartControl();
  EXPECT_EQ(c->ads_interval, 2);
  EXPECT_EQ(c->fullads_enable, 0);
  EXPECT_FALSE(RemoteConfigControl::loadRemoveConfigSuccess);
}

// The interval is held to 1..86400 and the wait to at most 60: -5 becomes 1, 31536000 becomes
// 86400, and a wait of 1e12 becomes 60. An empty reply stands for a failed fetch, so the last case
// shows that a stored -5 is clamped too.
TEST_F(RemoteConfigTest, ValuesOutsideTheirMeaningAreClampedWithALogLine) {
  struct Case {
    const char* name;
    int stored;
    const char* reply;
    int interval, wait;
  };
  const Case cases[] = {
      {"a negative interval", 20, R"({"ads_interval": -5})", 1, 6},
      {"no interval", 20, R"({"ads_interval": 0})", 1, 6},
      {"the int minimum", 20, R"({"ads_interval": -1e12})", 1, 6},
      {"a year", 20, R"({"ads_interval": 31536000, "time_load_startapp": 1e12})", 86400, 60},
      {"stored before the bounds, then no reply", -5, "", 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::KeyValueStore::Main().SetInt("ads_interval", c.stored);
    // The store outlives the reset at the end of the loop, so both keys are set again; a wait of
    // 60 left by "a year" would upset the next case, which expects 6.
    eng::KeyValueStore::Main().SetInt("time_load_startapp", 6);
    Serve(c.reply, *c.reply ? 200 : 503);
    RemoteConfigControl* control = StartControl();
    EXPECT_EQ(control->ads_interval, c.interval);
    EXPECT_EQ(control->time_load_startapp, c.wait);
    EXPECT_TRUE(Logged("ads_interval of ")) << "the clamp is not logged";
    if (*c.reply) {
      EXPECT_EQ(eng::KeyValueStore::Main().GetInt("ads_interval"), c.interval);
    }
    engine.Destroy(&control->gameObject());
    engine.Destroy(&manager->gameObject());
    engine.RunFrames(1);
    ForgetProcessState();
  }
}

// The stored 33 differs from both the default 20 and the 5 in the replies, so finding 33 proves
// that neither of those took its place. The last two bodies are valid JSON and are refused for
// their status alone.
TEST_F(RemoteConfigTest, ABadOrRefusedReplyKeepsTheStoredValues) {
  struct Case {
    const char* name;
    const char* body;
    int status;
    const char* logged;
  };
  const Case cases[] = {
      {"not JSON", "ads_interval=5", 200, "Fetch failed for unknown reason"},
      {"a list", "[5]", 200, "Fetch failed for unknown reason"},
      {"a text value", R"({"ads_interval": "5"})", 200, "is text, not a number"},
      {"a nested object", R"({"ads_interval": {"v": 5}})", 200, "Fetch failed for unknown reason"},
      {"half a reply", R"({"ads_interval": 5)", 200, "not valid JSON"},
      {"server error", R"({"ads_interval": 5})", 500, "HTTP status 500"},
      {"throttled", R"({"ads_interval": 5})", 429, "Fetch throttled until "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::KeyValueStore::Main().SetInt("ads_interval", 33);
    Serve(c.body, c.status);
    RemoteConfigControl* control = StartControl();
    EXPECT_TRUE(Logged("Fetch encountered an error."));
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_EQ(control->ads_interval, 33);
    EXPECT_EQ(eng::KeyValueStore::Main().GetInt("ads_interval", -9), 33);
    EXPECT_FALSE(RemoteConfigControl::loadRemoveConfigSuccess);
    engine.Destroy(&control->gameObject());
    engine.Destroy(&manager->gameObject());
    engine.RunFrames(1);
    ForgetProcessState();
  }
}

// Three different numbers show the source: 33 is stored, 5 is served and 20 is the constructor
// default. Getting 20 means that neither the store nor the server was used.
TEST_F(RemoteConfigTest, UnavailableDependenciesLeaveAnalyticsOffAndTheConstructorDefaults) {
  eng::Settings::Main().Set("services_unavailable", "true");
  eng::KeyValueStore::Main().SetInt("ads_interval", 33);
  Serve(R"({"ads_interval": 5})");
  RemoteConfigControl* c = StartControl();
  EXPECT_TRUE(Logged("Could not resolve all remote configuration dependencies: UnavailableOther"));
  EXPECT_EQ(c->dependencyStatus, eng::RemoteConfigService::DependencyStatus::UnavailableOther);
  EXPECT_FALSE(manager->firebaseIsReady);
  EXPECT_EQ(c->ads_interval, 20);
  EXPECT_FALSE(Logged("Fetching data..."));
}

// Converting a double that does not fit an int is undefined in C++, so values such as 1e12 must be
// limited before the cast.
TEST(RemoteConfigSwitchTest, RemoteNumbersBecomeIntsTowardZero) {
  const std::pair<double, int> cases[] = {
      {2.7, 2}, {-2.7, -2}, {0.999, 0}, {-0.5, 0}, {20, 20}, {1e12, INT_MAX}, {-1e12, INT_MIN},
  };
  for (auto [value, expected] : cases) EXPECT_EQ(RemoteConfigControl::ToSwitch(value), expected) << value;
}

// A repeated key keeps its last value, here 4 for "a", and an empty object is a valid reply with
// no values.
TEST(RemoteConfigReplyTest, OnlyAnObjectOfFiniteNumbersIsAccepted) {
  std::string error;
  auto values = eng::RemoteConfigReply::Parse(R"( {"a": 1, "b": -2.5, "c": 1e3, "a": 4} )", error);
  ASSERT_TRUE(values) << error;
  EXPECT_EQ(*values, (std::map<std::string, double>{{"a", 4}, {"b", -2.5}, {"c", 1000}}));
  EXPECT_TRUE(eng::RemoteConfigReply::Parse("{}", error));

  // Besides wrong types and broken syntax, the list holds 1e999, which is well-formed JSON but too
  // large for a finite double.
  const char* refused[] = {
      "",
      "5",
      "null",
      "[]",
      R"({"a": true})",
      R"({"a": null})",
      R"({"a": [1]})",
      R"({"a": {}})",
      R"({"a": 1} x)",
      R"({"a": 1e999})",
      "{\"a\": 1, }",
      "\xff\xfe",
  };
  for (const char* text : refused) {
    EXPECT_FALSE(eng::RemoteConfigReply::Parse(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
