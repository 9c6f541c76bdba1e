// The ranking popup and its rows, on the whole game's set-up headless.
#include "OnlineFixture.h"
#include "app/GameSetup.h"
#include "online/FacebookManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Label.h"
#include "screens/ranking/UIRankingItem.h"
#include "screens/ranking/UIRankingManager.h"
#include "session/Manager.h"

namespace {

// Builds the game's systems in place of the fixture's own choice, so the popup and rows come from
// the same templates and components as in play.
class RankingTest : public OnlineTest {
 protected:
  void InstallSystems() override {
    skirmora::InstallGame(*engine, true);
    Manager::Instance();
  }
  // The name must exist below root and carry a Label, as neither lookup is checked.
  std::string Text(eng::GameObject& root, const char* name) {
    return root.FindDescendant(name)->GetComponent<eng::Label>()->text;
  }
};

// One row is initialised again and again, so the test also shows that Init clears what the
// previous user left behind.
TEST_F(RankingTest, RowsShowMedalsForTheFirstThreeAndNumbersAfter) {
  eng::GameObject* row = eng::ObjectTemplate::Instantiate(UIRankingManager::kItemPrefab);
  auto* item = row->GetComponent<UIRankingItem>();
  ASSERT_NE(item, nullptr);
  eng::GameObject* medals = row->FindDescendant("indexRanking");
  FacebookUser user;
  user.userName = "Bo";
  user.onlineTotal = 12;
  user.onlineWinrate = 58;
  user.countryCode = "SE";
  // Medals are indexed from 0: position 2 lights child 1 and leaves the rank text empty. Position
  // 4 is past the medals, so -1 matches no child and the text reads "4".
  for (auto [position, medal, label] : {std::tuple{2, 1, ""}, std::tuple{4, -1, "4"}}) {
    user.position = position;
    item->Init(user, true, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(medals->children()[i]->activeSelf(), i == medal) << position;
    EXPECT_EQ(Text(*row, "textRank"), label);
  }
  EXPECT_EQ(Text(*row, "textTotal"), "12");
  EXPECT_EQ(Text(*row, "textWinrate"), "58%");
  EXPECT_TRUE(row->FindDescendant("imgFlag")->activeSelf()) << "flags are named by the lower-cased code";
  // With the second argument false the same two labels switch source: the total shows maxRound and
  // the other shows totalSurvival, without a percent sign.
  user.maxRound = 9;
  user.totalSurvival = 30;
  item->Init(user, false, false);
  EXPECT_EQ(Text(*row, "textTotal"), "9");
  EXPECT_EQ(Text(*row, "textWinrate"), "30");
}

TEST_F(RankingTest, TabsRequestOnceAndTheOwnRowNeedsAName) {
  // Set before the popup opens, as this is the answer its requests receive.
  ranking = R"({"user":{"userName":"","positionOnline":7},)"
            R"("online":[{"userName":"Bo","position":1},{"userName":"Cy","position":2}],)"
            R"("survival":[{"userName":"Dee","position":1,"score":40}]})";
  eng::ObjectTemplate::Instantiate("ui/Ranking.json");
  UIRankingManager* popup = UIRankingManager::Instance();
  popup->Open();
  // The rows arrive some frames after the request, hence a wait and not a direct check.
  ASSERT_TRUE(RunUntil([&] { return popup->rowCount(true) == 2; }));
  popup->ButtonSurvivalTab();
  ASSERT_TRUE(RunUntil([&] { return popup->rowCount(false) == 1; }));
  popup->ButtonOnlineTab();
  popup->ButtonSurvivalTab();
  // Leaves time for a repeated request to show up. The two expected bodies are the first visit to
  // each tab.
  RunFor(0.3);
  EXPECT_EQ(BodiesOf("get_online_new").size(), 2u) << "each tab asks once per popup";
  EXPECT_EQ(popup->rowCount(true), 2u);
  EXPECT_FALSE(popup->gameObject().FindDescendant("userSurvival")->activeSelf())
      << "an own row with an empty name is not shown";
  EXPECT_FALSE(popup->gameObject().FindDescendant("High Score Empty")->activeSelf());

  FacebookUser own;
  own.userName = "Ada";
  // The own row takes its rank from positionOnline; position is left unset here.
  own.positionOnline = 7;
  popup->ShowUser(own, true);
  eng::GameObject* userOnline = popup->gameObject().FindDescendant("userOnline");
  EXPECT_TRUE(userOnline->activeSelf());
  EXPECT_EQ(Text(*userOnline, "textRank"), "7");
}

// Both lists are empty, yet the notice has to wait for the reply: it stays hidden right after Open
// and appears once the survival tab has its answer.
TEST_F(RankingTest, TheScoreBoardSaysSoWhenNobodyHasAScore) {
  ranking = R"({"online":[],"survival":[]})";
  eng::ObjectTemplate::Instantiate("ui/Ranking.json");
  UIRankingManager* popup = UIRankingManager::Instance();
  popup->Open();
  eng::GameObject* empty = popup->gameObject().FindDescendant("High Score Empty");
  EXPECT_FALSE(empty->activeSelf()) << "no answer yet is not an empty board";
  popup->ButtonSurvivalTab();
  EXPECT_TRUE(RunUntil([&] { return empty->activeSelf(); }));
}

}  // namespace
