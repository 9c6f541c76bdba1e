/*
 * Checks the end panel's coin payment and the counter animation that runs a label up to a total.
 * The counter is tested alone on a bare engine, frame by frame, and the payment through a real
 * match screen with button presses and a direct call.
 */
#include "ScreensFixture.h"
#include "duel/match/GameManager.h"
#include "platform/ui/Label.h"
#include "screens/common/EffectUpScore.h"
#include "screens/gameplay/UIGamePlayManager.h"

namespace {

TEST(EffectUpScore, RestartsFromTheNewStartAndEndsOnTheExactTarget) {
  eng::Engine engine;
  skirmora::InstallGame(engine, true);
  eng::Label* label = nullptr;
  EffectUpScore* counter = nullptr;
  {
    eng::Engine::BuildBatch batch(engine);  // fields first, as a template sets them
    eng::GameObject* o = engine.CreateObject("Counter");
    label = o->AddComponent<eng::Label>();
    label->fontSize = 40;
    counter = o->AddComponent<EffectUpScore>();
    counter->timeEffect = 7;  // odd: the halves are 3 steps each, and the sum of steps misses the target
  }
  engine.RunFrames(1);
  counter->StartEffect(1000, 10);
  // Three frames stay within the growing half of the seven steps, so the restart below interrupts
  // a label that is larger than at rest.
  engine.RunFrames(3);
  EXPECT_GT(label->fontSize, 40) << "the label grows on the way up";
  counter->StartEffect(333, 300);
  EXPECT_EQ(label->text, "300") << "a restart shows its own start at once";
  EXPECT_EQ(label->fontSize, 40);
  // Far more than the seven steps needed, so an overshoot or a late change of the text would show
  // too.
  engine.RunFrames(20);
  EXPECT_FALSE(counter->running());
  EXPECT_EQ(label->text, "333");
  EXPECT_EQ(label->fontSize, 40) << "back to its resting look";
}

// Two quick taps on the double-coins button, and two reward callbacks, pay the double once.
TEST_F(ScreensTest, DoubleCoinsPayOnceUnderDoubleTaps) {
  Launch l;
  Manager::database->isFirstTut = true;
  eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);
  Manager::Instance()->gameMode = GameMode::QuickPlay;
  l.engine->CreateObject("GameManager")->AddComponent<GameManager>()->OnSinglePlayClick();
  l.engine->RunFrames(45);
  auto* screen = l.engine->FindObjectOfType<UIGamePlayManager>();
  Manager::Instance()->totalCurCoinReward = 300;
  int before = Manager::database->Coin();
  screen->ShowEndGameStoryMode(true);
  l.driver->Wait(0.5f);
  EXPECT_EQ(Manager::database->Coin(), before + 300);
  ASSERT_TRUE(l.driver->Press("buttonX2Coin"));
  l.driver->Press("buttonX2Coin");
  // Calls the handler directly, past the driver's check that the button can be pressed, so the
  // handler itself must refuse a repeat.
  screen->ButtonX2Coin();
  l.driver->Wait(4);
  // The panel has already paid 300 on opening, and the video adds twice that, 600, making 900 in
  // all.
  EXPECT_EQ(Manager::database->Coin(), before + 300 + 600);
  EXPECT_FALSE(l.engine->Find("buttonX2Coin")) << "the button goes once paid";
}

}  // namespace
