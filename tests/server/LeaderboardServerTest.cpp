/*
 * Drives the leaderboard service with form-encoded requests over loopback and checks the statuses
 * and JSON it returns. Posts of scores, online totals and survival runs build up a player's row,
 * which the ranking and opponent requests then read back. Cases that need other limits or a
 * trusted proxy stop the fixture's server and start it again with those settings. Two cases bring
 * a peer of their own: a raw socket that stalls in mid-body, and a small identity provider that
 * judges tokens.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "ServerFixture.h"

using nlohmann::json;

namespace {

// The fields of one player's row. The test checks the count and each name, so a field added to the
// reply must be added here too.
const std::vector<std::string> kRowKeys = {
    "userID",    "userName",     "score",          "maxRound",         "totalSurvival", "onlineTotal", "onlineWinrate",
    "topWeapon", "topCharacter", "positionOnline", "positionSurvival", "position",      "avatarURL",   "countryCode"};

// The parsed object is ordered by key, so this returns names alphabetically and says nothing about
// the order the server sent.
std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The id is pasted in without escaping, so pass only characters that need none in a form. Weapon 7
// and char_ninja are fixed, and the expectations on the favourites rely on them.
std::string Survival(const std::string& id, int maxRound, int runs) {
  return "action=post_survival_mode&userID=" + id + "&maxRound=" + std::to_string(maxRound) +
         "&totalSurvival=" + std::to_string(runs) + "&top_weapon=7&top_character=char_ninja";
}

}  // namespace

using LeaderboardServer = ServerFixture;

TEST_F(LeaderboardServer, AnswersEverySixActionsAsTheClientReadsThem) {
  auto country = Post("action=get_countrycode");
  ASSERT_TRUE(country);
  EXPECT_EQ(country->status, 200);
  EXPECT_EQ(country->body, "VN");

  // No one has posted: no opponent to wear, and an empty own row.
  EXPECT_EQ(Post("action=get_opponent")->status, 404);
  // A ranking asked for without a userID still carries a user object, with an empty name, so the
  // client can read it without a special case.
  json empty = json::parse(Post("action=get_online_new&count=50")->body);
  EXPECT_EQ(empty["user"]["userName"], "");
  EXPECT_TRUE(empty["survival"].empty() && empty["online"].empty());

  // Names are stored as given; '+' and escapes decode as a form does.
  ASSERT_EQ(Post("action=post_score&userID=1001&name=%3Cb%3EL%C3%AA+%22Ann%22&authen_type=fb&score=250")->status, 200);
  // This must come before the player's survival post: weapon 3 and char_red are then replaced by 7
  // and char_ninja. Seven wins of ten give the win rate of 70.
  ASSERT_EQ(Post("action=post_online_mode&userID=1001&total=10&totalwin=7&top_weapon=3&top_character=char_red")->status,
            200);
  ASSERT_EQ(Post(Survival("1001", 12, 4))->status, 200);
  ASSERT_EQ(Post(Survival("1002", 15, 2))->status, 200);
  // Ties with 1001 on round 12 but arrives later. Its nine runs against four do not lift it, as
  // only the round ranks and arrival orders equals.
  ASSERT_EQ(Post(Survival("1003", 12, 9))->status, 200);
  // The fourth player, with the lowest round, is the one that count=3 must leave out.
  ASSERT_EQ(Post(Survival("1004", 3, 1))->status, 200);

  auto reply = Post("action=get_online_new&count=3&userID=1001");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
  json ranking = json::parse(reply->body);
  EXPECT_EQ(Keys(ranking), (std::vector<std::string>{"online", "survival", "user"}));  // nlohmann sorts on parse
  const json& user = ranking["user"];
  EXPECT_EQ(Keys(user).size(), kRowKeys.size());
  for (const std::string& key : kRowKeys) EXPECT_TRUE(user.contains(key)) << key;
  EXPECT_EQ(user["userName"], "<b>Lê \"Ann\"");
  EXPECT_EQ(user["score"], 250);
  EXPECT_EQ(user["onlineTotal"], 10);
  EXPECT_EQ(user["onlineWinrate"], 70);
  EXPECT_EQ(user["topWeapon"], 7);  // the latest post's favourite
  EXPECT_EQ(user["topCharacter"], "char_ninja");
  EXPECT_EQ(user["positionSurvival"], 2);  // one better, one tied
  EXPECT_EQ(user["positionOnline"], 1);
  EXPECT_EQ(user["avatarURL"], "http://pictures.test/1001.png");
  EXPECT_EQ(user["countryCode"], "VN");

  // Best round first, ties share a rank in arrival order, and the count limits the rows.
  const json& survival = ranking["survival"];
  ASSERT_EQ(survival.size(), 3u);
  EXPECT_EQ(survival[0]["userID"], "1002");
  EXPECT_EQ(survival[1]["userID"], "1001");
  EXPECT_EQ(survival[2]["userID"], "1003");
  EXPECT_EQ(survival[0]["position"], 1);
  EXPECT_EQ(survival[1]["position"], 2);
  EXPECT_EQ(survival[2]["position"], 2);
  // Only 1001 posted online results, so the other three are absent from this list even though they
  // have survival rows.
  EXPECT_EQ(ranking["online"].size(), 1u);

  // Only players who posted a name are drawn as opponents.
  for (int i = 0; i < 5; ++i) {
    // Players 1002 to 1004 have rows but no name. Drawing five times gives a nameless one more
    // chances to show up than a single draw would.
    auto opponent = Post("action=get_opponent");
    ASSERT_EQ(opponent->status, 200);
    EXPECT_EQ(json::parse(opponent->body),
              (json{{"name", "<b>Lê \"Ann\""}, {"country", "VN"}, {"picture", "http://pictures.test/1001.png"}}));
  }
}

// Each counter keeps its own highest value, so a late or repeated post cannot undo progress. Total
// stays at 20 from the first post while wins rise to 9 from the second, and the rate is worked out
// from that mix: 9 / 20 = 45 percent.
TEST_F(LeaderboardServer, CountersNeverGoDown) {
  Post("action=post_score&userID=7&name=Kim&authen_type=fb&score=900");
  Post("action=post_score&userID=7&name=Kim&authen_type=fb&score=10");
  Post("action=post_online_mode&userID=7&total=20&totalwin=5&top_weapon=1&top_character=a");
  Post("action=post_online_mode&userID=7&total=18&totalwin=9&top_weapon=1&top_character=a");
  json user = json::parse(Post("action=get_online_new&count=1&userID=7")->body)["user"];
  EXPECT_EQ(user["score"], 900);
  EXPECT_EQ(user["onlineTotal"], 20);
  EXPECT_EQ(user["onlineWinrate"], 45);  // 9 of 20
}

TEST_F(LeaderboardServer, RefusesBadRequestsWithAStatus) {
  // Ends at an open score value, so each case appends only what it tests. The last case, which
  // appends a plain 1 and gets 200, shows the prefix itself is valid and the refusals come from
  // the endings.
  const std::string score = "action=post_score&userID=1&name=A&authen_type=fb&score=";
  const std::string online = "action=post_online_mode&userID=1&top_weapon=1&top_character=c&";
  struct Case {
    std::string body;
    int status;
  } cases[] = {
      {"", 400},
      {"action=launch_rockets", 400},
      {score + "-1", 400},
      {score + "2147483648", 400},
      {score + "12x", 400},
      {score + "1&score=2", 400},  // a field twice
      {score + "%4", 400},         // a cut escape
      {"action=post_score&userID=1&authen_type=fb&score=1", 400},
      {"action=post_score&userID=1&name=A%0AB&authen_type=fb&score=1", 400},   // control character
      {"action=post_score&userID=1&name=%C3%28&authen_type=fb&score=1", 400},  // not UTF-8
      {"action=post_score&userID=" + std::string(65, '9') + "&name=A&authen_type=fb&score=1", 400},
      {"action=post_score&userID=1%27--&name=A&authen_type=fb&score=1", 400},
      {online + "total=3&totalwin=4", 400},
      {"action=post_survival_mode&userID=1&maxRound=1&totalSurvival=1&top_weapon=1000&top_character=c", 400},
      {"action=get_online_new&count=0", 400},
      {"action=get_online_new&count=101", 400},
      {"action=get_online_new&count=5&userID=", 400},
      {score + "1&access_token=ignored", 200},  // unknown fields are ignored
  };
  // The value 2147483648 is one past the largest signed 32-bit integer, and totalwin=4 with
  // total=3 claims more wins than games. Both are well-formed numbers, so they test the range and
  // consistency checks, not the parsing.
  for (const Case& c : cases) {
    auto reply = Post(c.body);
    ASSERT_TRUE(reply) << c.body;
    EXPECT_EQ(reply->status, c.status) << c.body << " -> " << reply->body;
  }
  EXPECT_EQ(Post("action=get_countrycode", "/other.php")->status, 404);
  // A client of its own, because the request has to be a GET: the right path with the wrong method
  // gives 405, not 404.
  httplib::Client client("127.0.0.1", port_);
  EXPECT_EQ(client.Get(srv::LeaderboardServer::kServicePath)->status, 405);
  // An unknown field alone would be ignored, so the 413 comes from the length of the body.
  EXPECT_EQ(Post("action=get_countrycode&pad=" + std::string(8000, 'x'))->status, 413);
}

// A burst of 3 lets three requests through at once and the next two get 429. The five posts have
// to finish within about a second, since at one request per second a slower run would earn another
// 200.
TEST_F(LeaderboardServer, LimitsTheRateOfOneAddress) {
  StopServer();
  srv::ServerLimits limits;
  limits.requestsPerSecond = 1;
  limits.burst = 3;
  Start(limits);
  std::vector<int> statuses;
  for (int i = 0; i < 5; ++i) statuses.push_back(Post("action=get_countrycode")->status);
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429, 429}));
}

TEST_F(LeaderboardServer, BelievesForwardedAddressesOnlyFromTheTrustedProxy) {
  const std::string path = srv::LeaderboardServer::kServicePath;
  // Not configured: the header is the client's own claim.
  EXPECT_EQ(Post("action=get_countrycode", path, {{"X-Forwarded-For", "10.1.2.3"}})->body, "VN");
  StopServer();
  Start({}, "127.0.0.1");
  EXPECT_EQ(Post("action=get_countrycode", path, {{"X-Forwarded-For", "10.1.2.3"}})->body, "DE");
  // The proxy appends what it saw; what the client wrote before that counts for nothing.
  EXPECT_EQ(Post("action=get_countrycode", path, {{"X-Forwarded-For", "10.1.2.3, 127.0.0.5"}})->body, "VN");
  // A header that is no address, or none at all, falls back to the address of the connection.
  EXPECT_EQ(Post("action=get_countrycode", path, {{"X-Forwarded-For", "not-an-address"}})->body, "VN");
  EXPECT_EQ(Post("action=get_countrycode")->body, "VN");
}

TEST_F(LeaderboardServer, CutsOffASlowDripAndKeepsServingOthers) {
  StopServer();
  srv::ServerLimits limits;
  limits.readTimeout = std::chrono::milliseconds(200);
  Start(limits);

  // A raw socket, because an HTTP client would send the whole body it announced.
  int drip = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(drip, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The header promises 100 bytes but only the 7 of "action=" follow, so the server is left
  // waiting for 93 more.
  std::string head = std::string("POST ") + srv::LeaderboardServer::kServicePath +
                     " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                     "Content-Length: 100\r\n\r\naction=";
  ASSERT_EQ(send(drip, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));

  // Another client is answered while the drip hangs.
  EXPECT_EQ(Post("action=get_countrycode")->body, "VN");

  // The server gives up on the silent body well before this socket's own 5 s limit.
  timeval wait{5, 0};
  // Caps the wait so that a server that never answers fails the test instead of hanging it: recv
  // then returns -1 and the check below stops here.
  setsockopt(drip, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char buffer[512];
  ssize_t n = recv(drip, buffer, sizeof buffer, 0);
  ASSERT_GT(n, 0) << "the server should answer a stalled body, not wait for it";
  // The buffer has no terminating zero, so the string is built from the length received.
  EXPECT_TRUE(std::string(buffer, n).starts_with("HTTP/1.1 400")) << std::string(buffer, n);
  close(drip);
}

TEST_F(LeaderboardServer, KeepsEverythingAcrossARestart) {
  Post("action=post_score&userID=55&name=Mai&authen_type=fb&score=77");
  Post(Survival("55", 8, 3));
  std::string before = Post("action=get_online_new&count=50&userID=55")->body;
  StopServer();
  Start();
  EXPECT_EQ(Post("action=get_online_new&count=50&userID=55")->body, before);
  // Two equally empty replies would also match, so this confirms the row was there: the only
  // player with a survival run stands first.
  EXPECT_EQ(json::parse(before)["user"]["positionSurvival"], 1);
}

TEST_F(LeaderboardServer, WithAProviderPostsNeedTheTokenOfTheSamePlayer) {
  // The provider's profile address: "tok-ada" belongs to ada, anything else is refused.
  httplib::Server provider;
  // Counted on the provider's threads and read on the test's, hence atomic.
  std::atomic<int> lookups = 0;
  provider.Get("/me", [&](const httplib::Request& req, httplib::Response& res) {
    ++lookups;
    if (req.get_header_value("Authorization") != "Bearer tok-ada") {
      res.status = 401;
      return;
    }
    res.set_content(R"({"id":"ada","name":"Ada"})", "application/json");
  });
  // Binding first lets the system choose a free port and makes it known before the thread starts.
  // Listening blocks, so it gets a thread of its own.
  int port = provider.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { provider.listen_after_bind(); });
  while (!provider.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  srv::TokenVerifier verifier("http://127.0.0.1:" + std::to_string(port) + "/me");
  // The service is handed a plain pointer to a local, so the verifier has to stay alive for the
  // posts below.
  service_->SetTokenVerifier(&verifier);

  const std::string ada = "action=post_score&userID=ada&name=Ada&authen_type=fb&score=5";
  const std::string bo = "action=post_score&userID=bo&name=Bo&authen_type=fb&score=900";
  EXPECT_EQ(Post(ada)->status, 401) << "no token";
  EXPECT_EQ(Post(ada + "&access_token=forged")->status, 401);
  // The provider accepts this token but answers with the id ada, which differs from the userID
  // posted. That is 403, a known player without the right, while an unknown token gets 401.
  EXPECT_EQ(Post(bo + "&access_token=tok-ada")->status, 403) << "ada's token cannot post for bo";
  EXPECT_EQ(Post(Survival("bo", 3, 1) + "&access_token=tok-ada")->status, 403);
  EXPECT_EQ(Post(ada + "&access_token=tok-ada")->status, 200);
  EXPECT_EQ(Post(ada + "&access_token=tok-ada")->status, 200);
  // The post without a token asks nobody. The forged one makes the first lookup and bo's first
  // post with tok-ada the second; the three later posts with that token reuse the answer.
  EXPECT_EQ(lookups, 2) << "the forged token, then ada's once: a valid token is remembered";
  json own = json::parse(Post("action=get_online_new&count=50&userID=ada")->body)["user"];
  EXPECT_EQ(own["score"], 5);
  // An empty name shows that the refused posts left nothing behind for bo. Reading the ranking
  // needs no token.
  EXPECT_EQ(json::parse(Post("action=get_online_new&count=50&userID=bo")->body)["user"]["userName"], "");

  // Stopping comes before joining, since the thread ends only when listening does.
  provider.stop();
  thread.join();
  // The token has to be a new one: tok-ada is remembered and would not need the provider.
  EXPECT_EQ(Post("action=post_score&userID=ada&name=Ada&authen_type=fb&score=6&access_token=tok-new")->status, 503)
      << "an unreachable provider is the server's trouble, not a refusal";
}
