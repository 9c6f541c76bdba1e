// The leaderboard client and the social login against a loopback stand-in for both servers.
#include "OnlineFixture.h"
#include "online/FacebookManager.h"
#include "online/ServicesManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/LoopbackRedirect.h"

namespace {

eng::KeyValueStore& Store() {
  return eng::KeyValueStore::Main();
}

struct LoginCase {
  const char* name;
  bool autoLoginStored;  // a later start: the player logged in before
  // Without a press, the stored auto_login alone has to start the sign-in.
  bool pressButton;
  bool withPicture;
  bool refused;  // the provider sends the player back without a code
  // Empty for the refused sign-in, where no score is posted and this is not read.
  const char* postedScore;
};

class LoginTest : public OnlineTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTest, LogsInStoresTheProfilePostsTheScoreAndTellsListenersInOrder) {
  const LoginCase& c = GetParam();
  if (c.autoLoginStored) {
    Store().SetInt("auto_login", 1);
    // Expected in the post as 12: the fraction is cut off, where rounding would give 13. The other
    // cases store no high score and post 0.
    Store().SetFloat("HighScore", 12.7f);
  }
  // Replaced before the sign-in starts, so the profile request already gets the version without a
  // picture.
  if (!c.withPicture) profile = R"({"id":"u1","name":"Ada Quill"})";
  // The fixture's sign-in page answers this user with an error in place of a code.
  if (c.refused) eng::Settings::Main().Set("login_user", "refuser");
  // The listeners are added before the manager is set up, because the automatic login needs no
  // click and its events must not be missed. Both write to one list, which therefore also shows
  // their order.
  std::vector<std::string> told;
  int a = FacebookManager::onLoggedIn.Add([&] { told.push_back("loggedIn"); });
  int b = FacebookManager::onGetPlayerData.Add([&] { told.push_back("playerData"); });

  FacebookManager* facebook = FacebookManager::Ensure();
  if (c.pressButton) facebook->OnLoginClick();
  if (c.refused) {
    // Nothing signals a refusal here, so the test lets real time pass and then checks that no
    // event, stored value or leaderboard request came of it.
    RunFor(1.5);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(Store().HasKey("auto_login"));
    EXPECT_FALSE(Store().HasKey("fb_userID"));
    EXPECT_TRUE(Bodies().empty());
  } else {
    // The score post is the sign that the login went all the way through; both events must have
    // been raised by then.
    ASSERT_TRUE(RunUntil([&] { return !BodiesOf("post_score").empty(); }));
    EXPECT_EQ(told, (std::vector<std::string>{"loggedIn", "playerData"}));
    EXPECT_EQ(Store().GetInt("auto_login", 0), 1);
    EXPECT_EQ(Store().GetString("fb_userID", ""), "u1");
    EXPECT_EQ(Store().GetString("fb_name", ""), "Ada Quill");
    facebook->LoadCountryCode();
    ASSERT_TRUE(RunUntil([&] { return !BodiesOf("get_countrycode").empty(); }));
    EXPECT_EQ(BodiesOf("get_countrycode").front(), "action=get_countrycode") << "only posts carry the token";
    ASSERT_TRUE(facebook->player);
    // The wire form: fields in order, the score as whole decimal text, the token as a last extra field.
    EXPECT_EQ(BodiesOf("post_score").front(), std::string("action=post_score&userID=u1&name=Ada%20Quill&authen_type=fb"
                                                          "&score=") +
                                                  c.postedScore + "&access_token=tok-1");
    // The picture is a download of its own and may arrive after the player does, so it is waited
    // for separately.
    if (c.withPicture) {
      ASSERT_TRUE(RunUntil([&] { return facebook->player->avatar && !facebook->player->avatar->rgba.empty(); }));
    } else {
      // Gives an unwanted picture request time to reach the server's counter before it is checked
      // for 0.
      RunFor(0.3);
      EXPECT_EQ(facebook->player->avatarURL, "");
      EXPECT_EQ(pictureRequests, 0);
    }
  }
  FacebookManager::onLoggedIn.Remove(a);
  FacebookManager::onGetPlayerData.Remove(b);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Online, LoginTest,
                         ::testing::Values(LoginCase{"FirstLoginByButton", false, true, true, false, "0"},
                                           LoginCase{"AutomaticAtALaterStart", true, false, true, false, "12"},
                                           LoginCase{"ProfileWithoutPicture", false, true, false, false, "0"},
                                           LoginCase{"RefusedSignIn", false, true, true, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineTest, AFailedSignInLeavesTheButtonWorking) {
  // Headless without a test user there is no browser: the sign-in fails at once and says so.
  eng::Settings::Main().Set("login_user", "");
  FacebookManager* facebook = FacebookManager::Ensure();
  facebook->OnLoginClick();
  RunFor(0.2);
  EXPECT_FALSE(facebook->player);
  // The same manager has to pick up the changed user at the next click, with nothing left of the
  // failed attempt in its way.
  eng::Settings::Main().Set("login_user", "u1");
  facebook->OnLoginClick();
  ASSERT_TRUE(RunUntil([&] { return facebook->player.has_value(); }));
  EXPECT_EQ(Store().GetString("fb_userID", ""), "u1");
}

TEST_F(OnlineTest, ReportsNeedALoginOrAStoredUserId) {
  FacebookManager* facebook = FacebookManager::Ensure();
  facebook->PostScoreOnlineMode("char_default", 3);
  // The player is still empty here and no user id is stored, so neither report has anyone to be
  // sent for.
  facebook->PostPlayerScore(5, facebook->player);
  RunFor(0.3);
  EXPECT_TRUE(Bodies().empty()) << "\"Need to login first\": nothing is sent";

  // A stored id is enough without signing in. The body then ends without an access token, and the
  // totals are 0 because nothing was counted in this store.
  Store().SetString("fb_userID", "u7");
  facebook->PostScoreOnlineMode("char_knight", 3);
  ASSERT_TRUE(RunUntil([&] { return !Bodies().empty(); }));
  EXPECT_EQ(Bodies().front(),
            "action=post_online_mode&userID=u7&total=0&totalwin=0&top_weapon=3&top_character=char_knight");
}

TEST_F(OnlineTest, RankingRequestCarriesTheStoredUserIdOnlyWhenThere) {
  // Damaged on purpose in three places: the win rate is a word and must read as 0, "surprise" is
  // an unknown key, and "survival" is a string where a list belongs and must come out empty. The
  // fields around them must still be read.
  ranking = R"({"user":{"userName":"","positionOnline":3},"online":[{"userName":"Bo","position":1,"countryCode":"SE",)"
            R"("onlineWinrate":"sixty","surprise":true}],"survival":"none"})";
  FacebookManager* facebook = FacebookManager::Ensure();
  std::vector<DataRanking> replies;
  facebook->GetListHighScore(
      50, true, [&](const DataRanking& r) { replies.push_back(r); }, facebook->player);
  ASSERT_TRUE(RunUntil([&] { return replies.size() == 1; }));
  // Stored between two otherwise like requests, so the userID at the end of the second body comes
  // from the store.
  Store().SetString("fb_userID", "u9");
  facebook->GetListHighScore(
      50, false, [&](const DataRanking& r) { replies.push_back(r); }, facebook->player);
  ASSERT_TRUE(RunUntil([&] { return replies.size() == 2; }));

  EXPECT_EQ(BodiesOf("get_online_new"),
            (std::vector<std::string>{"action=get_online_new&count=50", "action=get_online_new&count=50&userID=u9"}));
  // An empty own name is a valid reply; wrong types and unknown keys leave defaults.
  const DataRanking& r = replies.front();
  EXPECT_EQ(r.user.userName, "");
  EXPECT_EQ(r.user.positionOnline, 3);
  ASSERT_EQ(r.online.size(), 1u);
  EXPECT_EQ(r.online[0].countryCode, "SE");
  EXPECT_EQ(r.online[0].onlineWinrate, 0);
  EXPECT_TRUE(r.survival.empty());
}

TEST_F(OnlineTest, BrokenRankingReplyCallsNothingBack) {
  ranking = "<html>oops</html>";
  int calls = 0;
  FacebookManager::Ensure()->GetListHighScore(
      50, true, [&](const DataRanking&) { ++calls; }, std::nullopt);
  // The server notes a body before it answers, so seeing the request does not mean that the reply
  // has arrived. The extra 0.3 seconds let the reply reach the client before the calls are
  // counted.
  ASSERT_TRUE(RunUntil([&] { return !BodiesOf("get_online_new").empty(); }));
  RunFor(0.3);
  EXPECT_EQ(calls, 0);
}

TEST_F(OnlineTest, FailedOpponentFetchKeepsThePreviousOpponent) {
  FacebookManager::Ensure();
  ServicesManager* services = ServicesManager::Instance();
  services->GetRandomOpponent();
  ASSERT_TRUE(RunUntil([&] { return services->fetched(); }));
  EXPECT_EQ(services->opponent.name, "Bo");
  EXPECT_EQ(services->opponent.country, "SE");

  // The failing reply carries a well-formed opponent, so the test fails if the client goes by the
  // body and not by the status.
  opponentStatus = 500;
  opponent = R"({"name":"Someone else"})";
  services->GetRandomOpponent();
  // The first fetch's body is still in the list, so the second request makes it two.
  ASSERT_TRUE(RunUntil([&] { return BodiesOf("get_opponent").size() == 2; }));
  RunFor(0.3);
  // A new request takes back the fetched state of the one before, while the opponent's data stays.
  EXPECT_FALSE(services->fetched());
  EXPECT_EQ(services->opponent.name, "Bo");
}

TEST_F(OnlineTest, CountryCodeIsStoredAsReceived) {
  FacebookManager::Ensure()->LoadCountryCode();
  // The reply is the bare text VN, not JSON, and no login is needed for it.
  ASSERT_TRUE(RunUntil([&] { return Store().HasKey("country_code"); }));
  EXPECT_EQ(Store().GetString("country_code", ""), "VN");
  EXPECT_EQ(BodiesOf("get_countrycode"), std::vector<std::string>{"action=get_countrycode"});
}

TEST(SocialLogin, CodeChallengeIsTheS256FormOfTheVerifier) {
  // The worked example of the PKCE standard.
  EXPECT_EQ(eng::SocialLogin::CodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(SocialLogin, TokenReplyNeedsABearerTokenAHeaderCanCarry) {
  std::string error;
  auto good =
      eng::SocialLogin::ParseTokenReply(R"({"access_token":"abc","token_type":"Bearer","user_id":"u1"})", error);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->accessToken, "abc");
  EXPECT_EQ(good->userId, "u1");
  // In the raw string, \r\n stays a JSON escape that decodes to a real line break; in a request
  // header such a token would begin a new line. "[1]" is valid JSON but not an object.
  for (const char* bad : {R"({"error":"invalid_grant"})", R"({"access_token":""})", R"({"access_token":"a\r\nX: y"})",
                          R"({"access_token":"abc","token_type":"mac"})", "[1]", "not json"})
    EXPECT_FALSE(eng::SocialLogin::ParseTokenReply(bad, error)) << bad;
}

}  // namespace

namespace {

TEST(SocialLogin, RedirectIsReadOnlyFromTheCallbackPathWithWellFormedEscapes) {
  std::map<std::string, std::string> q;
  // A bare + means a space and %2B a real plus, so plus signs must be turned into spaces before
  // the escapes are decoded. A name without = still counts as present.
  ASSERT_TRUE(eng::LoopbackRedirect::ParseTarget("/callback?code=a%2Bb&state=s+1&flag", q));
  EXPECT_EQ(q["code"], "a+b");
  EXPECT_EQ(q["state"], "s 1");
  EXPECT_TRUE(q.contains("flag"));
  // The path must match as a whole, so /callbackx fails; %zz has no hex digits and %4 is one digit
  // short.
  for (const char* bad : {"/favicon.ico", "/callbackx?code=1", "/callback?code=%zz", "/callback?code=%4", "/"})
    EXPECT_FALSE(eng::LoopbackRedirect::ParseTarget(bad, q)) << bad;
}

}  // namespace
