/*
 * Sends requests from the HTTP client to servers started inside the test and checks replies,
 * failures, redirects, TLS, timeouts and callbacks. Send starts an exchange and returns; the tests
 * then call Poll until the request is done, and callbacks run from Poll. One test leaves the
 * polling to the engine's frames while a routine waits. The settings are shared by the whole
 * process, so they are cleared around the tests that change them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "LocalServer.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetModule.h"
#include "platform/net/Reachability.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

// Polls until the request is done; the bound only stops a broken client from hanging the test.
void PollUntilDone(HttpClient& client, const HttpRequest& request) {
  // The pause gives the server time to answer and makes the bound at least five seconds. Running
  // out is not reported here; the caller's check of the request's state fails instead.
  for (int i = 0; i < 5000 && !request.done(); ++i) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
}

// Each test gets its own server, with the replies below, and its own client. The handlers are
// registered before the server starts.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Main().Clear();
    server.http().Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content("hello", "text/plain");
    });
    server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(2000, 'x'), "application/octet-stream");
    });
    // Returns the content type and the body as received, so a test can compare exactly what the
    // client sent.
    server.http().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
    });
    server.http().Get("/to-file",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    // Keeps the request hanging until release is set, so a test decides when, or whether, the
    // reply comes.
    server.http().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      while (!release) std::this_thread::sleep_for(1ms);
      res.set_content("late", "text/plain");
    });
    server.Start();
  }
  void TearDown() override {
    // Has to happen before the members are destroyed: after the timeout test a handler may still
    // be looping in /slow, and it ends only once it sees this flag.
    release = true;
    Settings::Main().Clear();
  }

  // Declared before server and so destroyed after it, because the /slow handler reads it from the
  // server's side. It is atomic since the test sets it meanwhile.
  std::atomic<bool> release = false;
  LocalServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetReadsTextBytesStatusAndHeaders) {
  auto request = HttpRequest::Get(server.Url("/text"));
  int calls = 0;
  // The callback gets the very object that was sent, not a copy, and it runs once.
  client.Send(request, [&](HttpRequest& r) {
    ++calls;
    EXPECT_EQ(&r, request.get());
  });
  PollUntilDone(client, *request);
  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->text(), "hello");
  ASSERT_EQ(request->bytes().size(), 5u);
  EXPECT_EQ(request->bytes()[0], 'h');
  // The server sent "X-Answer"; header names are matched without regard to case.
  EXPECT_EQ(request->Header("x-answer"), "42");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, FormPostIsUrlEncodedInOrder) {
  // The letter ê is two bytes in UTF-8 and becomes %C3%AA, and a space becomes %20, not a plus
  // sign. The & and = inside values are escaped, so they cannot be taken for field separators.
  auto request = HttpRequest::PostForm(server.Url("/echo"), {{"name", "Lê & Co"}, {"a", "1=2"}});
  client.Send(request);
  PollUntilDone(client, *request);
  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->text(), "application/x-www-form-urlencoded\nname=L%C3%AA%20%26%20Co&a=1%3D2");
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyThatIsNotOk) {
  auto request = HttpRequest::Get(server.Url("/missing"));
  client.Send(request);
  PollUntilDone(client, *request);
  // A 404 is still a completed exchange: the state is Done, not Failed, and only ok() tells it
  // apart from a success.
  EXPECT_EQ(request->state(), HttpRequest::State::Done);
  EXPECT_EQ(request->status(), 404);
  EXPECT_FALSE(request->ok());
}

TEST_F(HttpClientTest, FailuresSayWhy) {
  struct Case {
    const char* name;
    std::string url;
    size_t maxReplyBytes;
    const char* errorContains;
  };
  const Case cases[] = {
      {"reply over the limit", server.Url("/big"), 1000, "larger than 1000 bytes"},
      {"redirect off the web", server.Url("/to-file"), HttpRequest::kDefaultMaxReplyBytes, ""},
      {"other protocol", "file:///etc/passwd", HttpRequest::kDefaultMaxReplyBytes, ""},
      {"nobody listening", "http://127.0.0.1:1/", HttpRequest::kDefaultMaxReplyBytes, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = HttpRequest::Get(c.url);
    // The limit is set before Send. The /big reply has 2000 bytes, twice what the first case
    // allows.
    request->maxReplyBytes = c.maxReplyBytes;
    client.Send(request);
    PollUntilDone(client, *request);
    EXPECT_EQ(request->state(), HttpRequest::State::Failed);
    EXPECT_FALSE(request->error().empty());
    EXPECT_NE(request->error().find(c.errorContains), std::string::npos) << request->error();
    // A failed request shows no partial text, even when some of the reply had already arrived.
    EXPECT_TRUE(request->text().empty());
  }
}

TEST_F(HttpClientTest, TlsPeersAreVerified) {
  // The certificate is signed by itself, and SetUp cleared the settings, so no CA file vouches for
  // it and the client has to refuse the connection.
  LocalServer tls(std::make_unique<httplib::SSLServer>(SKIRMORA_NET_TESTDATA "/self-signed-cert.pem",
                                                       SKIRMORA_NET_TESTDATA "/self-signed-key.pem"));
  tls.http().Get("/text",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  tls.Start();
  auto request = HttpRequest::Get(tls.Url("/text", "https"));
  client.Send(request);
  PollUntilDone(client, *request);
  EXPECT_EQ(request->state(), HttpRequest::State::Failed);
  EXPECT_TRUE(request->text().empty());
}

TEST_F(HttpClientTest, AnHttpsRequestIsNotRedirectedToPlainHttp) {
  LocalServer tls(std::make_unique<httplib::SSLServer>(SKIRMORA_NET_TESTDATA "/self-signed-cert.pem",
                                                       SKIRMORA_NET_TESTDATA "/self-signed-key.pem"));
  std::string plain = server.Url("/text"), secure;
  tls.http().Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plain); });
  tls.http().Get("/across", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(secure); });
  tls.http().Get("/text",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("safe", "text/plain"); });
  tls.Start();
  // The handlers capture these strings by reference, so this address can be filled in after the
  // server has started, as long as it is done before the first request.
  secure = tls.Url("/text", "https");
  // Makes the client accept this server's certificate. Without it both requests would fail on the
  // certificate, and the redirect rule would not be tested.
  Settings::Main().Set("tls_ca_file", SKIRMORA_NET_TESTDATA "/self-signed-cert.pem");

  auto down = HttpRequest::Get(tls.Url("/down", "https"));
  client.Send(down);
  PollUntilDone(client, *down);
  EXPECT_EQ(down->state(), HttpRequest::State::Failed);
  EXPECT_EQ(down->error(), "refused a redirect from https to an address that is not https");
  EXPECT_TRUE(down->text().empty());

  auto across = HttpRequest::Get(tls.Url("/across", "https"));  // https to https is followed
  client.Send(across);
  PollUntilDone(client, *across);
  ASSERT_EQ(across->state(), HttpRequest::State::Done) << across->error();
  EXPECT_EQ(across->text(), "safe");
}

TEST_F(HttpClientTest, NoAddressOrOfflineFailsAtOnceAndStillCallsBack) {
  for (bool offline : {false, true}) {
    Settings::Main().Set("offline", offline ? "true" : "false");
    // The offline round uses an address that works, so only the setting can make it fail.
    auto request = HttpRequest::Get(offline ? server.Url("/text") : "");
    int calls = 0;
    client.Send(request, [&](HttpRequest&) { ++calls; });
    // The request has already failed when Send returns, but its callback waits for the next Poll,
    // so a caller is never called back in the middle of its own Send.
    EXPECT_EQ(request->state(), HttpRequest::State::Failed);
    EXPECT_NE(request->error().find(offline ? "offline" : "no address"), std::string::npos) << request->error();
    EXPECT_EQ(calls, 0);  // never from inside Send
    client.Poll();
    EXPECT_EQ(calls, 1);
    // A second Poll must not deliver the same result again.
    client.Poll();
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(HttpClientTest, TimeoutEndsAHangingRequest) {
  auto request = HttpRequest::Get(server.Url("/slow"));
  // Far shorter than the five seconds PollUntilDone allows, so the client's own timeout ends the
  // request. The server does not answer until TearDown.
  request->timeoutSeconds = 0.2;
  client.Send(request);
  PollUntilDone(client, *request);
  EXPECT_EQ(request->state(), HttpRequest::State::Failed);
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(HttpClientTest, SendingTwiceLeavesTheFirstExchangeAlone) {
  auto request = HttpRequest::Get(server.Url("/text"));
  client.Send(request);
  // The request is already under way, so the second Send adds nothing and one exchange stays
  // pending.
  client.Send(request);
  EXPECT_EQ(client.pendingCount(), 1u);
  PollUntilDone(client, *request);
  EXPECT_TRUE(request->ok());
}

// A routine waits on a request while the engine keeps running frames: the reply is held back by
// the server until several frames have passed, which a blocking client could not do.
struct Fetcher : Component {
  // Shared with the client, and kept after the routine ends so that the test can read the reply.
  std::shared_ptr<HttpRequest> request;
  bool finished = false;
  // The address is taken by value, so the routine owns it across its waits; a reference to the
  // caller's temporary string would dangle.
  Routine Fetch(std::string url) {
    request = HttpRequest::Get(std::move(url));
    HttpClient::Get()->Send(request);
    // Checked again as frames run. The lambda holds this, so the component has to outlive the
    // wait.
    co_await WaitUntil{[this] { return request->done(); }};
    finished = true;
  }
};

TEST_F(HttpClientTest, FramesGoOnWhileARoutineWaitsForAReply) {
  Engine engine;
  // Gives the engine the client that HttpClient::Get() returns in Fetch. The test never polls it,
  // so the engine's frames have to.
  InstallNet(engine);
  auto* fetcher = engine.CreateObject("fetcher")->AddComponent<Fetcher>();
  fetcher->StartRoutine(fetcher->Fetch(server.Url("/slow")));
  // The reply cannot come yet because release is still false, so finished must be false after
  // these ten frames.
  engine.RunFrames(10);
  EXPECT_FALSE(fetcher->finished);
  release = true;
  for (int i = 0; i < 5000 && !fetcher->finished; ++i) {
    engine.FrameHeadless();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(fetcher->finished);
  EXPECT_EQ(fetcher->request->text(), "late");
}

// There is no fixture here, so the test clears the shared settings itself, at the end too, or
// later tests in the same process would run offline.
TEST(ReachabilityTest, ReachableUnlessTheOfflineSettingIsOn) {
  Settings::Main().Clear();
  EXPECT_TRUE(Reachability::IsReachable());
  Settings::Main().Set("offline", "true");
  EXPECT_FALSE(Reachability::IsReachable());
  Settings::Main().Clear();
}

}  // namespace
}  // namespace eng
