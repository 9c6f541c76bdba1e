// The custom duel's selection screen: its picks, the lock that holds the match back, the outlines
// the picks put on the fighters, and the touchable scene objects of the duel controller.
#include "ScreensFixture.h"
#include "duel/fighter/FighterOutline.h"
#include "duel/match/GameBegin.h"
#include "duel/match/GameManager.h"
#include "duel/select/MenuClick.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiRect.h"

namespace {

// Opens the selection scene directly, with the tutorial and the free weapon offer already out of
// the way. The tests press its buttons by name and read the picks from GameManager.
class Selection : public ScreensTest {
 protected:
  void Open(Launch& l) {
    Manager::database->isFirstTut = true;
    eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);
    l.engine->LoadScene("Selection");
    l.engine->RunFrames(2);
    ASSERT_TRUE(MenuClick::instance);
    ASSERT_TRUE(GameManager::instance);
  }
  // Every press must succeed, so a button that is hidden or misnamed is reported under its own
  // name.
  static void Press(Launch& l, const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(l.driver->Press(name)) << name;
  }
};

TEST_F(Selection, ALockedHeadHoldsTheMatchBackAndThePicksDressTheFighters) {
  Launch l;
  Open(l);
  // Set once the screen is already open, so the lock has to be looked up when the head is picked.
  eng::KeyValueStore::Main().SetInt("LockFace3", 1);
  GameManager* gm = GameManager::instance.get();
  Press(l, "ButtonTwoPlayers");
  EXPECT_TRUE(MenuClick::instance->weaponViewShown()) << "a mode opens player 1's weapon list";
  Press(l, "Weapon 2");
  EXPECT_FALSE(MenuClick::instance->weaponViewShown());
  EXPECT_EQ(gm->weaponB, 2);
  // Six steps from colour 0.
  Press(l, "ColourB+", 6);  // black
  Press(l, "ButtonOutlineR");
  // Three steps from head 0 reach head 3, the one locked above.
  Press(l, "FaceB+", 3);
  ASSERT_TRUE(l.driver->ExpectActive("Accessory Lock B"));

  Press(l, "ButtonGo");
  const std::string* toast = eng::Toast::Current(l.engine->time.realTime);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(*toast, "Unlock this head first!");
  // Longer than the 45 frames a scene switch is given elsewhere, so a match that was merely late
  // would be caught.
  l.engine->RunFrames(60);
  EXPECT_EQ(l.engine->activeSceneName(), "Selection") << "no match while a locked head is shown";
  // The timer is above 0 while a switch to the match is pending, so 0 shows that none was even
  // begun.
  EXPECT_EQ(gm->TransitionTimerFight, 0);

  // Watching the video opens the head for good; then the match starts.
  Press(l, "Accessory Lock B");
  ASSERT_TRUE(l.driver->Wait(3));
  EXPECT_EQ(eng::KeyValueStore::Main().GetInt("LockFace3"), 0);
  Press(l, "ButtonGo");
  l.engine->RunFrames(45);
  ASSERT_EQ(l.engine->activeSceneName(), "GamePlay");
  EXPECT_FALSE(gm->OnePlayer);
  EXPECT_EQ(gm->skinColor, FighterOutline::kBlack);

  auto* begin = l.engine->FindObjectOfType<GameBegin>();
  ASSERT_NE(begin, nullptr);
  auto* one = begin->Player1->GetComponent<FighterOutline>();
  auto* two = begin->Player2->GetComponent<FighterOutline>();
  ASSERT_TRUE(one && two);
  ASSERT_FALSE(one->Parts().empty());
  for (eng::GameObject* part : one->Parts()) {
    auto* look = part->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    // Only the hue is compared: the alpha is set to 1 first, so an outline's transparency does not
    // matter.
    EXPECT_EQ(look->color.WithAlpha(1), FighterOutline::kWhite) << "a black fighter is outlined in white";
  }
  EXPECT_TRUE(two->Parts().empty()) << "player 2's outline was switched off";
}

// A pick closes the weapon list, so the list has to be reopened through the weapon's icon before
// each further choice.
TEST_F(Selection, WeaponsFromEightOnNeedTheirUnlockAndPickingTwiceMeansRandom) {
  Launch l;
  Open(l);
  GameManager* gm = GameManager::instance.get();
  Press(l, "ButtonOnePlayer");
  Press(l, "Weapon 6");
  EXPECT_EQ(gm->weaponB, 6) << "weapons below 8 are never locked";
  Press(l, "Weapon Icon B");
  Press(l, "Weapon 6");
  EXPECT_EQ(gm->weaponB, 0) << "the same weapon again is a random one";
  Press(l, "Weapon Icon B");

  Press(l, "Weapon 9");
  EXPECT_EQ(gm->weaponB, 0) << "a locked weapon is not taken";
  ASSERT_TRUE(l.driver->ExpectActive("Weapon 9 Unlock"));
  Press(l, "Weapon 9 Unlock");
  ASSERT_TRUE(l.driver->Wait(3));
  // The stored flags have opposite senses: weapon_9 is 1 once unlocked, while LockFace3 is 1 as
  // long as the head is locked.
  EXPECT_EQ(eng::KeyValueStore::Main().GetInt("weapon_9"), 1);
  EXPECT_EQ(gm->weaponB, 9) << "the unlocked weapon is taken";
}

TEST_F(Selection, PicksWrapAtBothEnds) {
  Launch l;
  Open(l);
  GameManager* gm = GameManager::instance.get();
  // Each case sets a field, calls one step and compares the field, with member pointers letting
  // one loop serve every kind of pick.
  struct Case {
    const char* what;
    void (GameManager::*step)();
    int GameManager::*field;
    int from, to;
  };
  // The ranges, both ends included, are weapons 0 to 30, colours 0 to 14, accessories 0 to 29 and
  // maps 0 to 31. The computer's level has no 0 and wraps from 9 to 1.
  const Case cases[] = {
      {"weapon up from 30", &GameManager::OnWeaponNext, &GameManager::weaponB, 30, 0},
      {"weapon down from 0", &GameManager::OnWeaponPrevRed, &GameManager::weaponR, 0, 30},
      {"colour up from 14", &GameManager::OnColorNext, &GameManager::player1Skin, 14, 0},
      {"colour down from 0", &GameManager::OnColorPrevRed, &GameManager::player2Skin, 0, 14},
      {"accessory up from 29", &GameManager::OnCustomNext, &GameManager::AccesorieB, 29, 0},
      {"accessory down from 0", &GameManager::OnCustomPrevRed, &GameManager::AccesorieR, 0, 29},
      {"map up from 31", &GameManager::OnMapNext, &GameManager::map, 31, 0},
      {"map down from 0", &GameManager::OnMapBack, &GameManager::map, 0, 31},
      {"computer level up from 9", &GameManager::OnDifficultyClick, &GameManager::AiLevel, 9, 1},
  };
  for (const Case& c : cases) {
    gm->*c.field = c.from;
    (gm->*c.step)();
    EXPECT_EQ(gm->*c.field, c.to) << c.what;
    // Each step must ask for the screen to be redrawn. The exchange lowers the flag again, so the
    // next case cannot pass on this one's request.
    EXPECT_TRUE(std::exchange(gm->ResetMenuScreen, false)) << c.what;
  }
  // The colour itself must follow the index: one step from 13 gives entry 14 of the table.
  gm->player2Skin = 13;
  gm->OnColorNextRed();
  EXPECT_EQ(gm->skinColor2, GameManager::kColours[14]);
}

// A tap on a scene object of the duel controller's table acts on it by name or tag.
TEST_F(Selection, TouchableSceneObjectsActByNameOrTag) {
  // No selection screen is loaded here. The controller and a camera are made by hand, and the
  // camera is what lets a tap be aimed at a point in the world.
  Launch l;
  Manager::database->isFirstTut = true;
  GameManager* gm = l.engine->CreateObject("GameManager")->AddComponent<GameManager>();
  eng::GameObject* cam = l.engine->CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>();
  // Puts an object with a collider under the tap and removes it afterwards. The frame before the
  // tap lets the collider take effect, and the one after the removal clears the spot, as every
  // object uses the same point.
  auto touch = [&](const char* name, const char* tag = "") {
    eng::GameObject* o = l.engine->CreateObject(name);
    if (*tag) o->SetTag(tag);
    o->transform().SetPosition({3, 2});
    o->AddComponent<eng::BoxCollider>()->SetSize({1, 1});
    l.engine->RunFrames(1);
    EXPECT_TRUE(l.driver->TapWorld({3, 2})) << name;
    l.engine->Destroy(o);
    l.engine->RunFrames(1);
  };
  gm->map = 31;
  touch("map+");
  EXPECT_EQ(gm->map, 0);
  gm->Survival = true;
  touch("map-");
  EXPECT_EQ(gm->map, 0) << "no map choice in survival";
  gm->Survival = false;
  touch("Coeur2");
  EXPECT_FALSE(gm->HealthBar);
  touch("Outline Rouge");
  EXPECT_FALSE(gm->Outline2);
  EXPECT_TRUE(gm->Outline1);
  touch("accessR-");
  EXPECT_EQ(gm->AccesorieR, 29);
  touch("skinY+");
  EXPECT_EQ(gm->player2Skin, 1);
  touch("WeaponBlue-");
  EXPECT_EQ(gm->weaponB, 30);
  touch("Left Handed Option");
  EXPECT_TRUE(gm->LeftUser);
  touch("randomSame Button");
  EXPECT_TRUE(gm->RandomSameWeapon);
  touch("AddPlayer");
  EXPECT_TRUE(gm->TwoPlayerSurvival);
  EXPECT_FALSE(gm->OnePlayer);
  // From here a switch to the match is pending, which is why the mode object touched next has no
  // effect.
  touch("Go");
  EXPECT_GT(gm->TransitionTimerFight, 0);
  touch("Player", "Player2");
  EXPECT_FALSE(gm->OnePlayer) << "a mode switch waits while a switch is pending";
  l.engine->RunFrames(45);
  EXPECT_EQ(l.engine->activeSceneName(), "GamePlay");
}

}  // namespace

namespace {

// Holding a map arrow scrolls the list without changing the map; a tap steps the map.
TEST_F(Selection, AHeldMapArrowScrollsAndATapSteps) {
  Launch l;
  Open(l);
  GameManager* gm = GameManager::instance.get();
  Press(l, "ButtonOnePlayer");
  Press(l, "ButtonCloseWeapons");
  // A map in the middle of the list, so neither the hold nor the tap comes near the wrap at the
  // ends.
  gm->map = 21;
  auto* content = l.engine->Find("Map Content")->GetComponent<eng::UiRect>();
  float before = content->anchoredPosition().x;
  auto* arrow = l.engine->Find("MapLeft")->GetComponent<eng::UiRect>();
  std::optional<eng::Vec2> at = arrow->ScreenCenter();
  ASSERT_TRUE(at);
  eng::Input* in = eng::Input::Get();
  // The touch is injected by hand because the driver's press is a tap, and this needs a finger
  // that stays down between frames.
  in->InjectTouch(5, *at, eng::TouchPhase::Began);
  l.engine->RunFrames(50);  // a second held
  in->InjectTouch(5, *at, eng::TouchPhase::Ended);
  // Gives the release time to be handled. A hold mistaken for a tap would change the map here.
  l.engine->RunFrames(3);
  // Asks for half the distance of a full second at that speed, which leaves room for the delay
  // before a press counts as a hold.
  EXPECT_GT(content->anchoredPosition().x, before + 150) << "about 300 units a second once held";
  EXPECT_EQ(gm->map, 21) << "a hold picks no map";
  Press(l, "MapLeft");
  EXPECT_EQ(gm->map, 20);
}

}  // namespace
