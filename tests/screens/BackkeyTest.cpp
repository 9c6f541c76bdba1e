/*
 * Checks what the back key does in the popup states of the menu and the match. Open brings a
 * launched game to the menu or into a match, a set-up step opens the panel, the state is set on
 * the BackkeyManager, and escape is pressed through the driver. The new state is checked straight
 * after the key, while panels, time scale and scenes are checked after more frames, once their
 * changes have had time to finish.
 */
#include <functional>

#include "ScreensFixture.h"
#include "duel/match/GameManager.h"
#include "screens/common/BackkeyManager.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "screens/menu/UIMenuManager.h"

namespace {

enum class Where { Menu, FirstMenu, Match };

struct Case {
  CurrentPopup state;
  Where where;
  std::function<void(Launch&)> setUp;  // brings the screen into the state
  CurrentPopup after;
  std::function<void(Launch&)> check;  // what the key did, a second later
};

// False for a missing object as well as a hidden one, so an EXPECT_FALSE also holds when the name
// finds nothing.
bool Active(Launch& l, const char* name) {
  eng::GameObject* o = l.engine->Find(name);
  return o && o->activeInHierarchy();
}

// Callers use the result unchecked, so this is for cases that start in a match.
UIGamePlayManager* Screen(Launch& l) {
  return l.engine->FindObjectOfType<UIGamePlayManager>();
}

void Open(Launch& l, Where where) {
  // The flag is true once the first visit is over, so only FirstMenu clears it.
  Manager::database->isFirstTut = where != Where::FirstMenu;
  eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);  // no offer freezing the round
  if (where == Where::Match) {
    // Mode and story are set before the GameManager is created and told to start, so that the
    // match begins with them.
    Manager::Instance()->gameMode = GameMode::QuickPlay;
    Manager::Instance()->ResetStory();
    eng::GameObject* gm = l.engine->CreateObject("GameManager");
    gm->AddComponent<GameManager>()->OnSinglePlayClick();
    l.engine->RunFrames(45);
  } else {
    l.engine->LoadScene("Menu1");
    l.engine->RunFrames(20);
  }
}

TEST_F(ScreensTest, BackKeyDoesWhatItsStateSays) {
  auto nothing = [](Launch&) {};
  // An empty set-up relies on what Open leaves behind. As the state is forced later, a row can
  // test a state whose panel was not opened. Slot machine, ranking, rating and rate gift expect
  // their own state back: the key changes nothing there.
  const Case cases[] = {
      {CurrentPopup::Menu, Where::Menu, nothing, CurrentPopup::Menu, nothing},
      {CurrentPopup::MenuSetting, Where::Menu,
       [](Launch& l) { l.engine->FindObjectOfType<UIMenuManager>()->ButtonShowSetting(); }, CurrentPopup::Menu,
       [](Launch& l) { EXPECT_FALSE(Active(l, "popupSetting")); }},
      {CurrentPopup::MenuStartReward, Where::FirstMenu, nothing, CurrentPopup::Menu,
       [](Launch& l) {
         EXPECT_FALSE(Active(l, "panelFirstGift"));
         EXPECT_TRUE(Manager::database->isFirstTut) << "closing the gift ends the first visit";
       }},
      {CurrentPopup::MenuStoryMode, Where::Menu, nothing, CurrentPopup::Menu, nothing},
      {CurrentPopup::MenuSurvivalMode, Where::Menu, nothing, CurrentPopup::Menu, nothing},
      {CurrentPopup::Menu2PlayerMode, Where::Menu, nothing, CurrentPopup::Menu, nothing},
      {CurrentPopup::Menu2PlayerMode, Where::Menu,
       [](Launch& l) {
         // Here the two-player card is opened from the collection, so back leads to the collection
         // (MenuInfo) and not to the menu as in the row above.
         l.driver->Press("ButtonCollection");
         l.driver->Wait(0.4f);  // the card's scale-in
         l.driver->Press("ButtonOpen2Player");
       },
       CurrentPopup::MenuInfo, [](Launch& l) { EXPECT_TRUE(Active(l, "ButtonOpen2Player")); }},
      {CurrentPopup::MenuPopup7Day, Where::Menu, nothing, CurrentPopup::Menu, nothing},
      {CurrentPopup::MenuInfo, Where::Menu, [](Launch& l) { l.driver->Press("ButtonCollection"); }, CurrentPopup::Menu,
       [](Launch& l) { EXPECT_FALSE(Active(l, "popupCollection")); }},
      {CurrentPopup::MenuSlotMachine, Where::Menu, nothing, CurrentPopup::MenuSlotMachine, nothing},
      {CurrentPopup::MenuRanking, Where::Menu, nothing, CurrentPopup::MenuRanking, nothing},
      {CurrentPopup::Ingame, Where::Match, nothing, CurrentPopup::IngamePause,
       [](Launch& l) {
         // Pausing also stops game time. The next row pauses with one escape in its set-up and
         // expects the tested one to bring the scale back to 1.
         EXPECT_TRUE(Screen(l)->pauseShown());
         EXPECT_EQ(l.engine->time.timeScale, 0);
       }},
      {CurrentPopup::IngamePause, Where::Match, [](Launch& l) { l.driver->Key("escape"); }, CurrentPopup::Ingame,
       [](Launch& l) {
         EXPECT_FALSE(Screen(l)->pauseShown());
         EXPECT_EQ(l.engine->time.timeScale, 1);
       }},
      {CurrentPopup::IngameWinLose, Where::Match, [](Launch& l) { Screen(l)->ShowEndGameStoryMode(false); },
       CurrentPopup::Menu, [](Launch& l) { EXPECT_EQ(l.engine->activeSceneName(), "Menu1"); }},
      {CurrentPopup::SurvivalRevival, Where::Match, [](Launch& l) { Screen(l)->ShowCountDownSurvival(-1); },
       CurrentPopup::IngameWinLose, [](Launch& l) { EXPECT_FALSE(Screen(l)->revivalShown()); }},
      {CurrentPopup::IngameRating, Where::Match, nothing, CurrentPopup::IngameRating, nothing},
      {CurrentPopup::IngameRateGift, Where::Match, nothing, CurrentPopup::IngameRateGift, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Comes before Launch, so that nothing saved in one case, such as the offer count, reaches the
    // next.
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    Launch l;
    Open(l, c.where);
    c.setUp(l);
    l.engine->RunFrames(5);
    BackkeyManager* back = BackkeyManager::Instance();
    // Set after the set-up, which may have left another state behind.
    back->ChangeCurrentPopup(c.state);
    ASSERT_TRUE(l.driver->Key("escape"));
    EXPECT_EQ(back->currentPopup, c.after);
    l.engine->RunFrames(100);
    c.check(l);
  }
}

// Once a button of the end panel was pressed, the back key leaves the panel alone.
TEST_F(ScreensTest, BackKeyAfterAPanelButtonDoesNothing) {
  Launch l;
  Open(l, Where::Match);
  // This also puts the state at IngameWinLose, since nothing in this test calls
  // ChangeCurrentPopup.
  Screen(l)->ShowEndGameStoryMode(true);
  // Set by hand in place of a real button press. With the flag clear, the table's IngameWinLose
  // row shows the same key leading to Menu1.
  BackkeyManager::Instance()->isClickButtonEndGame = true;
  ASSERT_TRUE(l.driver->Key("escape"));
  // As many frames as that row gets to reach Menu1, so a scene change would show here.
  l.engine->RunFrames(100);
  EXPECT_EQ(BackkeyManager::Instance()->currentPopup, CurrentPopup::IngameWinLose);
  EXPECT_EQ(l.engine->activeSceneName(), "GamePlay");
}

}  // namespace
