// The collection screen on a launched menu: what each unlock takes and gives, and what it saves.
#include <functional>

#include "ScreensFixture.h"
#include "collection/CreateProfile.h"
#include "collection/ShopManager.h"
#include "collection/UICharacterElement.h"
#include "collection/UICharacterManager.h"
#include "collection/UIPetElement.h"
#include "collection/UIWeaponElement.h"
#include "collection/UIWingElement.h"
#include "duel/match/GameManager.h"
#include "duel/match/weaponChoose.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/FocusNavigator.h"
#include "screens/menu/UIMenuManager.h"

namespace {

using List = UICharacterManager::List;

// OpenMenu has to run first in a test, since screen is null until then. The pointer belongs to the
// menu scene it was found in, so a test that loads a scene again must look the screen up anew.
class CollectionTest : public ScreensTest {
 protected:
  // The menu after the tutorial and its first start, today's calendar day claimed.
  void OpenMenu(Launch& l) {
    // These go into the live database and the store before Menu1 loads, so the menu already finds
    // them when it starts.
    Manager::database->isFirstTut = true;
    Manager::database->isFirstLogin7Day = true;
    // Uses the menu's own date format, so the stored day equals what the menu works out for today.
    // One login counted and one claimed leaves no daily reward waiting.
    eng::KeyValueStore::Main().SetString("last_day_play", UIMenuManager::FormatLocalTime(UIMenuManager::Now()));
    eng::KeyValueStore::Main().SetInt("count_login", 1);
    eng::KeyValueStore::Main().SetInt("login_7_claimed", 1);
    eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);  // no VIP offer in the matches
    l.engine->LoadScene("Menu1");
    // Gives the scene's objects a few frames to start before the screen is looked up and its
    // button pressed.
    l.engine->RunFrames(10);
    screen = UICharacterManager::Find();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(l.driver->Press("ButtonCollection"));
    l.driver->Wait(0.4f);
  }
  // What a process killed now would find: the record as last saved.
  static Database Saved() {
    // Parses the stored text afresh rather than reading the live database, so a change that was
    // never saved does not show. An unreadable record fails the test and yields a default one,
    // because a function returning a value cannot use ASSERT.
    std::vector<std::string> problems;
    std::optional<Database> d = Database::Parse(eng::KeyValueStore::Main().GetString(GameParameter::paragon), problems);
    EXPECT_TRUE(d);
    return d ? *d : Database{};
  }
  // No toast on show comes back as an empty string, so a test case can expect "" for silence.
  static std::string Toast(Launch& l) {
    const std::string* t = eng::Toast::Current(l.engine->time.realTime);
    return t ? *t : "";
  }
  std::string Text(Launch& l, const char* name) { return l.engine->Find(name)->GetComponent<eng::Label>()->text; }

  UICharacterManager* screen = nullptr;
};

// The record behind a list entry, in the live database or in one read back from the store.
template <typename Db>
auto& SavedRecordOf(Db& d, List list, int position) {
  // Fighters are looked up by id through the settings list, and weapons directly by position.
  // Wings and pets have no record for position 0, so theirs is one lower: wing 2 is wings[1]. The
  // result refers into d, so the caller must keep that database in a variable while using it.
  switch (list) {
    case List::Character:
      return *d.characters.Find(Manager::Instance()->setting.listIdCharacter.at(static_cast<size_t>(position)));
    case List::Weapon:
      return d.weapons.at(static_cast<size_t>(position));
    case List::Wing:
      return d.wings.at(static_cast<size_t>(position - 1));
    case List::Pet:
      break;
  }
  return d.pets.at(static_cast<size_t>(position - 1));
}

// Gives the live record; what is changed through it reaches the store at the next save.
CharacterDB& RecordOf(List list, int position) {
  return SavedRecordOf(*Manager::database, list, position);
}

TEST_F(CollectionTest, UnlocksTakeThePriceAndGiveTheEntryInOneSaveOrChangeNothing) {
  // Try stands for watching a video to borrow the weapon, which costs nothing and unlocks nothing.
  enum class Pay { Coin, Gem, Try };
  struct Case {
    const char* what;
    List list;
    int position;
    Pay pay;
    int shortBy;  // balance below the price; 0: exactly enough
    bool owned;
    bool unlocks;
    const char* toast;
  };
  const Case cases[] = {
      {"weapon, coins enough", List::Weapon, 5, Pay::Coin, 0, false, true, ""},
      {"weapon, one coin short", List::Weapon, 5, Pay::Coin, 1, false, false, "Not enough coins!"},
      {"weapon already owned", List::Weapon, 1, Pay::Coin, 0, true, false, ""},
      {"fighter, gems enough", List::Character, 5, Pay::Gem, 0, false, true, ""},
      {"fighter, one gem short", List::Character, 5, Pay::Gem, 1, false, false, "Not enough gems!"},
      {"wing, gems enough", List::Wing, 2, Pay::Gem, 0, false, true, ""},
      {"pet, one gem short", List::Pet, 3, Pay::Gem, 1, false, false, "Not enough gems!"},
      {"weapon tried for a video", List::Weapon, 13, Pay::Try, 0, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets an empty store before its launch, so no purchase or balance carries over from
    // the case before.
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    Launch l;
    OpenMenu(l);
    Database& d = *Manager::database;
    CharacterDB& record = RecordOf(c.list, c.position);
    // Set before the entry is selected, so the screen shows its buttons for the right state.
    record.isUnlock = c.owned;
    switch (c.list) {
      case List::Character:
        screen->ButtonOpenCharacter();
        screen->ButtonSelectCharacter(c.position);
        break;
      case List::Weapon:
        screen->ButtonOpenWeapon();
        screen->ButtonSelectWeapon(c.position);
        break;
      case List::Wing:
        screen->ButtonOpenWing();
        screen->ButtonSelectWing(c.position);
        break;
      case List::Pet:
        screen->ButtonOpenPet();
        screen->ButtonSelectPet(c.position);
        break;
    }
    // The lists hold different element types, and the casts give the conditional one common
    // pointer type. Positions index these lists directly, without the shift that wing and pet
    // records need.
    const CollectionElement* e =
        c.list == List::Character
            ? static_cast<CollectionElement*>(screen->charactersData.at(static_cast<size_t>(c.position)).get())
        : c.list == List::Weapon ? screen->weaponsData.at(static_cast<size_t>(c.position)).get()
        : c.list == List::Wing
            ? static_cast<CollectionElement*>(screen->wingData.at(static_cast<size_t>(c.position)).get())
            : screen->petData.at(static_cast<size_t>(c.position)).get();
    // Read from the entry itself, so the cases keep working when prices change.
    int price = c.pay == Pay::Coin ? e->priceCoin : c.pay == Pay::Gem ? e->priceGem : 0;
    // The currency being paid with is set to the price or one below it. The other gets a small
    // balance that is not zero, so a charge to the wrong one would show.
    d.Coin(c.pay == Pay::Coin ? price - c.shortBy : 100);
    d.Gem(c.pay == Pay::Gem ? price - c.shortBy : 7);
    // Saving now puts the balances and the owned flag into the snapshot, so a later difference
    // comes from the taps.
    Manager::Instance()->SaveData();
    Database before = Saved();
    // Removes messages left from opening the menu, which would otherwise be taken for the result
    // of the taps.
    eng::Toast::Clear();

    // Two taps, as a player hammering the button would.
    for (int tap = 0; tap < 2; ++tap) {
      if (c.pay == Pay::Try) {
        screen->ButtonTryWeapon();
        continue;
      }
      // Wings and pets have just a gem button in this test, so coins matters for fighters and
      // weapons.
      bool coins = c.pay == Pay::Coin;
      switch (c.list) {
        case List::Character:
          coins ? screen->ButtonUnlockCharacterByCoin() : screen->ButtonUnlockCharacterByGem();
          break;
        case List::Weapon:
          coins ? screen->ButtonUnlockWeaponByCoin() : screen->ButtonUnlockWeaponByGem();
          break;
        case List::Wing:
          screen->ButtonUnlockWingByGem();
          break;
        case List::Pet:
          screen->ButtonUnlockPetByGem();
          break;
      }
    }
    if (c.pay == Pay::Try) l.driver->Wait(2.5f);  // the video and its reward

    Database saved = Saved();
    // Where the balance was exactly enough, the first tap leaves 0. A second tap that tried to pay
    // again would raise a "Not enough" toast, so the expected silence also proves it was ignored.
    EXPECT_EQ(Toast(l), c.toast);
    EXPECT_EQ(SavedRecordOf(saved, c.list, c.position).isUnlock, c.unlocks || c.owned);
    // One price, although the button was tapped twice.
    int charged = c.unlocks ? price : 0;
    EXPECT_EQ(saved.Coin(), before.Coin() - (c.pay == Pay::Coin ? charged : 0));
    EXPECT_EQ(saved.Gem(), before.Gem() - (c.pay == Pay::Gem ? charged : 0));
    // Unlocking also equips the entry, so its id must be in the same saved record as the payment.
    if (c.unlocks) {
      switch (c.list) {
        case List::Character:
          EXPECT_EQ(saved.idCharacter, Manager::Instance()->setting.listIdCharacter[static_cast<size_t>(c.position)]);
          break;
        case List::Weapon:
          // The record holds the weapon twice: as its list position, and as the number used in a
          // match, which is one higher because 0 means the random weapon. Position 5 becomes
          // number 6, and player 1's weaponB must match it.
          EXPECT_EQ(saved.idWeapon, c.position);
          EXPECT_EQ(saved.idWeaponGameplay, c.position + 1);
          EXPECT_EQ(GameManager::instance->weaponB, c.position + 1);
          break;
        case List::Wing:
          EXPECT_EQ(saved.idWing1, c.position);
          break;
        case List::Pet:
          EXPECT_EQ(saved.idPet1, c.position);
          break;
      }
      EXPECT_FALSE(l.engine->FindIncludingInactive("ButtonUnlockWeaponByCoin")->activeSelf());
    } else {
      // Comparing the whole record catches any side effect of a refused tap, a second tap or a
      // trial, not just the fields checked above.
      EXPECT_EQ(saved.ToJson(), before.ToJson()) << "nothing saved changed";
    }
    // Being short of coins also opens the free coin offer.
    if (c.pay == Pay::Coin && c.shortBy) {
      EXPECT_TRUE(l.engine->FindIncludingInactive("popupFreeCoin")->activeSelf());
    }
    if (c.pay == Pay::Try) {
      Manager* s = Manager::Instance();
      // The trial lives in the Manager and not in the saved record. Position 13 is borrowed as
      // match number 14.
      EXPECT_TRUE(s->isTryWeapon);
      EXPECT_TRUE(s->isTryPlayer1);
      EXPECT_EQ(s->idTempWeapon, c.position + 1);
    }
  }
}

TEST_F(CollectionTest, VideosCountUpOnTheLabelAndTheLastOneUnlocksSavingEach) {
  Launch l;
  OpenMenu(l);
  constexpr int kViking = 7;  // three videos
  // Guards the "0/3" texts and the loop below against a changed price.
  ASSERT_EQ(screen->charactersData.at(kViking)->priceVideo, 3);
  screen->ButtonSelectCharacter(kViking);
  EXPECT_EQ(Text(l, "txtCountVideoCharacter"), "0/3");
  for (int video = 1; video <= 3; ++video) {
    ASSERT_TRUE(l.driver->Press("ButtonUnlockCharacterByVideo"));
    // The video is still running here, so the extra tap must neither start another nor add to the
    // count.
    if (video == 1) screen->ButtonUnlockCharacterByVideo();  // a second tap before the reward counts once
    l.driver->Wait(2.5f);
    // The record is read back from the store in each round, so progress held in memory alone would
    // fail.
    Database record = Saved();
    const CharacterDB* saved = record.characters.Find("char_viking");
    ASSERT_NE(saved, nullptr);
    if (video < 3) {
      EXPECT_EQ(Text(l, "txtCountVideoCharacter"), std::to_string(video) + "/3");
      EXPECT_EQ(saved->countVideo, video) << "each video is saved as it is watched";
      EXPECT_FALSE(saved->isUnlock);
    } else {
      EXPECT_TRUE(saved->isUnlock);
      // The count stops at 2 because the third video sets the unlock instead of raising the
      // number.
      EXPECT_EQ(saved->countVideo, 2) << "the unlocking video is not counted";
      EXPECT_EQ(Saved().idCharacter, "char_viking");
    }
  }
}

TEST_F(CollectionTest, ALockedPreviewNeverReachesTheRecordAndTabsRestoreTheChoice) {
  Launch l;
  OpenMenu(l);
  std::string chosen = Manager::database->idCharacter;
  // The last confirmed fighter's position, which the tabs are expected to return to.
  int own = screen->cacheIndexLastSelectCharacter;
  // Selecting a locked fighter moves the preview, while the id in the database stays with the
  // confirmed one.
  screen->ButtonSelectCharacter(9);  // locked
  EXPECT_EQ(screen->indexCharacter, 9);
  EXPECT_EQ(Manager::database->idCharacter, chosen);
  // Changing tabs drops the unconfirmed preview.
  screen->ButtonOpenWeapon();
  EXPECT_EQ(screen->indexCharacter, own) << "back to the confirmed fighter";
  screen->ButtonSelectRandomWeapon();
  screen->ClosePopupInfo();
  EXPECT_EQ(Saved().idCharacter, chosen);
  EXPECT_EQ(Saved().idWeaponGameplay, 0) << "the random weapon is saved as weapon 0";
  // The next start shows the random weapon.
  l.engine->LoadScene("Menu1");
  l.engine->RunFrames(10);
  EXPECT_EQ(GameManager::instance->weaponB, 0);
  ASSERT_TRUE(l.driver->Press("ButtonCollection"));
  l.driver->Wait(0.4f);
  // Looks the screen up again, because the one held in screen belongs to the menu scene loaded
  // before.
  UICharacterManager::Find()->ButtonOpenWeapon();
  EXPECT_EQ(Text(l, "txtNameSelected"), "Random Weapon");
  // With no particular weapon chosen, the preview stands in the plain idle pose.
  EXPECT_EQ(l.engine->Find("Player Preview")->GetComponent<eng::Figure>()->animation(), "Idle/Idle");
}

TEST_F(CollectionTest, PlayerTwoUnlocksAndChoicesGoToTheSecondFieldsOnly) {
  Launch l;
  OpenMenu(l);
  Database& d = *Manager::database;
  screen->ButtonOpen2Player();
  ASSERT_TRUE(screen->selectedPlayer2);
  // Player 1's choices are noted after the panel opens and before player 2 buys anything, to prove
  // later that they did not move.
  std::string one = d.idCharacter;
  int weapon1 = d.idWeaponGameplay;
  // Enough for both the fighter and the wing bought below.
  d.Gem(1000);
  screen->ButtonSelectCharacter(6);
  screen->ButtonUnlockCharacterByGem();
  screen->ButtonOpenWing();
  screen->ButtonSelectWing(3);
  screen->ButtonUnlockWingByGem();
  screen->ButtonOpenWeapon();
  // An owned weapon is equipped by selecting it. Position 1 becomes match number 2, and it goes to
  // weaponR, player 2's side.
  screen->ButtonSelectWeapon(1);  // owned
  Database saved = Saved();
  EXPECT_EQ(saved.idCharacter2, "char_samurai");
  EXPECT_EQ(saved.idWing2, 3);
  EXPECT_EQ(saved.idCharacter, one);
  EXPECT_EQ(saved.idWing1, 0);
  EXPECT_EQ(d.idWeaponGameplay2, 2);
  EXPECT_EQ(GameManager::instance->weaponR, 2);
  EXPECT_EQ(d.idWeaponGameplay, weapon1);
  // Going back to player 1 must show that player's confirmed fighter rather than the one player 2
  // just bought.
  screen->SelectPlayer(false);
  EXPECT_EQ(screen->indexCharacter, screen->cacheIndexLastSelectCharacter);
  screen->ButtonClose2Player();
  EXPECT_FALSE(screen->twoPlayerOpen());
  EXPECT_FALSE(screen->selectedPlayer2);
  // Waits for the second preview to leave before checking that it is put away.
  l.driver->Wait(1.2f);
  EXPECT_FALSE(l.engine->FindIncludingInactive("Preview Player 2")->activeSelf());
}

TEST_F(CollectionTest, ATrialLastsExactlyOneMatch) {
  Launch l;
  OpenMenu(l);
  Manager* s = Manager::Instance();
  constexpr int kKatana = 13;  // locked
  // The trial proves nothing if the weapon is already owned.
  ASSERT_FALSE(Manager::database->weapons[kKatana].isUnlock);
  screen->ButtonOpenWeapon();
  screen->ButtonSelectWeapon(kKatana);
  ASSERT_TRUE(l.driver->Press("ButtonTryWeapon"));
  l.driver->Wait(12);  // the video, then matchmaking
  ASSERT_EQ(l.engine->activeSceneName(), "GamePlay");
  auto* choose = l.engine->FindObjectOfType<weaponChoose>();
  ASSERT_NE(choose, nullptr);
  // Match numbers are one above list positions, so position 13 is held as 14.
  EXPECT_EQ(choose->equippedNumber1, kKatana + 1) << "the trial's match";
  // The match ends (two rounds won, as the round flow reports them).
  s->ActionWhenEndRound(true);
  // The second win ends the match, and with it the trial: the flag is cleared and weaponB goes
  // back to the weapon in the database.
  s->ActionWhenEndRound(true);
  EXPECT_FALSE(s->isTryWeapon);
  EXPECT_EQ(GameManager::instance->weaponB, Manager::database->idWeaponGameplay);
  // A rematch holds the player's own weapon again, and nothing was bought.
  s->ResetStory();
  l.engine->LoadScene("GamePlay");
  l.engine->RunFrames(60);
  // The scene was loaded again, so the earlier pointer is no longer the one to ask.
  choose = l.engine->FindObjectOfType<weaponChoose>();
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(choose->equippedNumber1, Manager::database->idWeaponGameplay);
  EXPECT_FALSE(Saved().weapons[kKatana].isUnlock);

  // Player 2's trial ends the same way, on player 2's side.
  s->isTryWeapon = true;
  // Sets up the trial state by hand, without the video, with the borrowed weapon on player 2's
  // side. The match end must then restore weaponR from player 2's own field.
  s->isTryPlayer1 = false;
  GameManager::instance->weaponR = kKatana + 1;
  s->ResetStory();
  s->ActionWhenEndRound(true);
  s->ActionWhenEndRound(true);
  EXPECT_EQ(GameManager::instance->weaponR, Manager::database->idWeaponGameplay2);
}

TEST_F(CollectionTest, TheCarouselTurnsAPagePerSwipeKeyOrArrowAndPreviewsItsCard) {
  Launch l;
  OpenMenu(l);
  CreateProfile* profile = l.engine->FindObjectOfType<CreateProfile>();
  ASSERT_NE(profile, nullptr);
  // Starts from the first card, so the page numbers below are known.
  screen->ButtonSelectCharacter(0);
  EXPECT_EQ(profile->Focused(), 0);
  profile->ButtonLeft();
  EXPECT_EQ(profile->Focused(), 0) << "nothing before the first card";
  profile->ButtonRight();
  profile->ButtonRight();
  EXPECT_EQ(profile->Focused(), 2);
  EXPECT_EQ(screen->indexCharacter, 2);
  profile->ButtonLeft();
  EXPECT_EQ(profile->Focused(), 1);
  EXPECT_EQ(screen->indexCharacter, 1);
  // The key turns forward, from card 1 to card 2.
  ASSERT_TRUE(l.driver->Key("e"));
  EXPECT_EQ(screen->indexCharacter, 2);
  // A drag across the window turns to the earlier card.
  auto* window = l.engine->Find("Profile Window")->GetComponent<eng::UiRect>();
  // Points are given in the window's own coordinates and converted, so the drag works at any
  // screen size. The conversion can fail, hence the check before use.
  std::optional<eng::Vec2> from = window->LocalToScreen({-100, 0}), to = window->LocalToScreen({100, 0});
  ASSERT_TRUE(from && to);
  eng::Input* in = eng::Input::Get();
  in->InjectTouch(0, *from, eng::TouchPhase::Began);
  l.engine->RunFrames(2);
  // Moves in five equal parts, one a frame: from -100 the finger passes -60, -20, 20 and 60 before
  // it reaches 100. The carousel sees a drag this way and not a jump.
  for (int step = 1; step <= 5; ++step) {
    in->InjectTouch(0, *from + (*to - *from) * (step / 5.0f), eng::TouchPhase::Moved);
    l.engine->RunFrames(1);
  }
  in->InjectTouch(0, *to, eng::TouchPhase::Ended);
  l.engine->RunFrames(2);
  // A drag to the right brings in the earlier card, from 2 back to 1.
  EXPECT_EQ(screen->indexCharacter, 1);
  int last = static_cast<int>(screen->charactersData.size()) - 1;
  profile->ButtonSelectCharacter(last);
  profile->ButtonRight();
  EXPECT_EQ(profile->Focused(), last) << "nothing after the last card";
}

TEST_F(CollectionTest, TheFreeWeaponTakesItsVideosThenPaysTheWeaponAndItsCoinsTogether) {
  Launch l;
  OpenMenu(l);
  screen->ButtonOpenWeapon();
  l.driver->Wait(0.4f);  // the list's scale-in
  ShopManager* shop = l.engine->FindObjectOfType<ShopManager>();
  ASSERT_NE(shop, nullptr);
  // A negative offer means there is no weapon to give, so it must not be used as an index.
  ASSERT_GE(shop->offered, 0);
  // Copied, because the shop moves on to another weapon once this one is paid out.
  int weapon = shop->offered;
  int coins = Manager::database->Coin();
  for (int video = 1; video <= 3; ++video) {
    ASSERT_TRUE(l.driver->Press("ButtonWatchAdsFreeWeapon"));
    l.driver->Wait(2.5f);
    Database saved = Saved();
    // Here the last video is counted as well, so the count reaches 3 in the same save as the
    // unlock. A fighter's count stops one short.
    EXPECT_EQ(saved.weapons[static_cast<size_t>(weapon)].countVideo, video) << video;
    EXPECT_EQ(saved.weapons[static_cast<size_t>(weapon)].isUnlock, video == 3);
    // The bonus coins come with the third video alone, and the balance is unchanged after the
    // first two.
    EXPECT_EQ(saved.Coin(), coins + (video == 3 ? ShopManager::kBonusCoins : 0));
  }
  EXPECT_NE(shop->offered, weapon) << "another weapon is offered";
  // With every candidate owned the offer goes.
  for (int w : shop->candidates) Manager::database->weapons[static_cast<size_t>(w)].isUnlock = true;
  // Has the shop choose its offer again from the candidates still locked. None is left, so the
  // offer becomes -1 and the panel puts itself away.
  shop->CheckFreePack();
  EXPECT_EQ(shop->offered, -1);
  EXPECT_FALSE(shop->gameObject().activeSelf());
}

TEST_F(CollectionTest, TheSurvivalPanelMovesThePreviewAsideAndTheBackKeyBringsItBack) {
  Launch l;
  OpenMenu(l);
  screen->ClosePopupInfo();
  l.driver->Wait(0.5f);
  eng::GameObject* preview = l.engine->Find("Preview Player 1");
  screen->ButtonOpenSurvivalMode();
  l.driver->Wait(0.7f);
  // Compares exactly, so the wait above has to outlast the slide; a preview still moving would
  // fail.
  EXPECT_EQ(preview->transform().localPosition(), screen->positionSurvival);
  EXPECT_FALSE(l.engine->FindIncludingInactive("ButtonCollection")->activeSelf());
  // The back key acts on the current popup, so this value has to be right for the escape press
  // below to close the survival panel.
  EXPECT_EQ(BackkeyManager::Instance()->currentPopup, CurrentPopup::MenuSurvivalMode);
  ASSERT_TRUE(l.driver->Key("escape"));
  l.driver->Wait(0.7f);
  EXPECT_EQ(preview->transform().localPosition(), screen->positionDefault);
  EXPECT_TRUE(l.engine->FindIncludingInactive("ButtonCollection")->activeSelf());
  EXPECT_EQ(BackkeyManager::Instance()->currentPopup, CurrentPopup::Menu);
}

TEST_F(CollectionTest, KeyboardFocusReachesTheUnlockButtonsBesideTheFighter) {
  Launch l;
  OpenMenu(l);
  screen->ButtonOpenWeapon();
  screen->ButtonSelectWeapon(13);  // locked: its buttons show
  l.driver->Wait(0.4f);
  auto* focus = l.engine->FindObjectOfType<FocusNavigator>();
  ASSERT_NE(focus, nullptr);
  std::string reached;
  // Goes left while there is something there and tries the other direction when Move reports that
  // nothing was reached. Thirty steps bound the search, so an unreachable button ends in a failure
  // and not an endless loop.
  for (int step = 0; step < 30 && reached != "ButtonUnlockWeaponByCoin"; ++step) {
    if (!focus->Move({-1, 0})) focus->Move({0, 1});
    // Nothing may have focus yet, which counts as an empty name.
    reached = focus->focused() ? focus->focused()->gameObject().name() : "";
  }
  EXPECT_EQ(reached, "ButtonUnlockWeaponByCoin");
}

}  // namespace
