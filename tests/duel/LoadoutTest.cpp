/*
 * Checks what the start of a round puts on the two fighters: weapon, pet, wing, skin, effects and
 * outline. Tests in the scene write their choices into the saved record, the manager or the game
 * settings first and then call Round(0), because the loadout is worked out from them at that
 * point. The results are read back from the loadout and from each fighter's skin or outline
 * component through the small fixture helpers. Loops call Round(0) again for each case, so a case
 * has to set every value it depends on.
 */
#include <set>
#include <string>

#include "MatchFixture.h"
#include "duel/fighter/FighterOutline.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/ReSkinCharacter.h"
#include "duel/fighter/WingController.h"
#include "duel/fighter/barre.h"
#include "duel/match/weaponChoose.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/WeaponCatalogue.h"

namespace {

class Loadout : public MatchScene {
 protected:
  weaponChoose* Weapons() const { return weaponChoose::Instance(); }
  // Gives the first skin whose isB equals the wanted side, true meaning player 1. It gives null
  // when there is none, and several tests use the result unchecked, so call it only after Round
  // has built the fighters.
  ReSkinCharacter* Skin(bool player1) const {
    for (ReSkinCharacter* s : engine.FindObjectsOfType<ReSkinCharacter>(true))
      if (s->isB == player1) return s;
    return nullptr;
  }
  // A missing object counts as not shown. Only the object's own switch is read, so a switched-off
  // parent goes unnoticed.
  bool Shown(const eng::Ref<eng::GameObject>& o) const { return o && o->activeSelf(); }
};

TEST_F(Loadout, TutorialOpponentHoldsWeapon45AndPlayerGetsTheThirdPet) {
  Manager::database->isFirstTut = false;
  Round(0);
  // Choose2 and indexWeaponEnemy count from zero while equippedNumber2 counts from one, so index
  // 44 is weapon 45.
  EXPECT_EQ(Weapons()->Choose2, 44);
  EXPECT_EQ(Weapons()->equippedNumber2, weaponChoose::kTutorialWeapon);
  EXPECT_EQ(Weapons()->indexWeaponEnemy, 44);
  ReSkinCharacter* skin = Skin(true);
  ASSERT_NE(skin, nullptr);
  ASSERT_TRUE(Shown(skin->animPet));
  EXPECT_EQ(skin->animPet->GetComponent<eng::SpriteRenderer>()->sprite->name, "pet2");
  EXPECT_FALSE(Shown(Skin(false)->animPet)) << "the tutorial opponent brings no pet";
}

// The computer keeps its weapon, wing and pet for the whole quick-play match.
TEST_F(Loadout, QuickPlayOpponentKeepsItsLoadoutAcrossRounds) {
  // Collects the first-round weapon of every seed, to show at the end that a draw really takes
  // place.
  std::set<int> firstRoundWeapons;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    engine.random.Seed(seed);
    // Round 0 of a match is where the computer's loadout is drawn; going back to it makes each
    // seed a new match.
    manager->curBo = 0;
    Round(0);
    int weapon = Weapons()->Choose2;
    bool wing = Shown(Skin(false)->listWings[1]);
    bool pet = Shown(Skin(false)->animPet);
    EXPECT_EQ(manager->cacheWeaponOnline, weapon);
    EXPECT_EQ(manager->cacheWingOnline, wing);
    // The cache holds a pet number, with zero for no pet, so only its being non-zero is compared
    // with what is shown.
    EXPECT_EQ(manager->cachePetOnline != 0, pet);
    firstRoundWeapons.insert(weapon);
    // The generator is not seeded again for these rounds, so a loadout drawn afresh would soon
    // differ from the first one.
    for (int later = 1; later <= 2; ++later) {
      manager->curBo = later;
      Round(0);
      EXPECT_EQ(Weapons()->Choose2, weapon);
      EXPECT_EQ(Weapons()->indexWeaponEnemy, weapon);
      EXPECT_EQ(Shown(Skin(false)->listWings[1]), wing);
      EXPECT_EQ(Shown(Skin(false)->animPet), pet);
    }
  }
  // Twelve seeds must give at least two different weapons; a fixed weapon would pass every check
  // above.
  EXPECT_GT(firstRoundWeapons.size(), 1u) << "the first round draws";
}

TEST_F(Loadout, SurvivalLeavesPlayer2Unarmed) {
  manager->gameMode = GameMode::Survival;
  gm->Survival = true;
  // A weapon is chosen for player 2 on purpose, so that its empty hands come from the mode and not
  // from a missing choice.
  gm->weaponR = 1;
  Round(0);
  EXPECT_TRUE(Weapons()->weaponRoot1);
  EXPECT_FALSE(Weapons()->weaponRoot2);
  EXPECT_EQ(Weapons()->equippedNumber2, 0);
}

TEST_F(Loadout, RandomWeaponComesFromWhatThePlayerOwns) {
  auto& weapons = Manager::database->weapons;
  for (auto& w : weapons) w.isUnlock = false;
  weapons[0].isUnlock = true;
  // Zero asks for a random weapon. With only entry 0 unlocked, each of the five draws must give
  // index 0, which is weapon number 1.
  gm->weaponB = 0;
  for (int i = 0; i < 5; ++i) {
    Round(0);
    EXPECT_EQ(Weapons()->Choose1, 0);
    EXPECT_EQ(Weapons()->equippedNumber1, 1);
    EXPECT_TRUE(engine.Find("bout")->GetComponent<PlayerDirection>()->scriptWeapon);
  }
}

TEST_F(Loadout, AWeaponWithoutBehaviourIsRefusedWithALogLine) {
  int missing = 0;
  // Stops at the first weapon without behaviour; missing stays 0 when there is none, and the test
  // is then skipped.
  for (int n = 1; n <= WeaponCatalogue::kWeaponCount && !missing; ++n)
    if (!WeaponCatalogue::Main().HasBehaviour(n)) missing = n;
  if (!missing) GTEST_SKIP() << "every weapon has its behaviour";
  std::string said;
  auto previous = eng::Log::SetSink([&](eng::LogLevel, std::string_view line) { said += std::string(line) + "\n"; });
  gm->weaponB = missing;
  Round(0);
  // The sink writes into the local string, so the earlier one goes back before the string goes out
  // of scope.
  eng::Log::SetSink(previous);
  EXPECT_NE(said.find("weapon " + std::to_string(missing) + " is not playable yet"), std::string::npos) << said;
  // The refused choice is replaced by a weapon that can be played, so player 1 is not left with
  // the missing one.
  EXPECT_TRUE(WeaponCatalogue::Main().HasBehaviour(Weapons()->equippedNumber1));
}

TEST_F(Loadout, SkinWingAndEffectsFollowTheCharacter) {
  Manager::database->idCharacter = "char_goku";
  Manager::database->idWing1 = 3;
  Round(0);
  ReSkinCharacter* skin = Skin(true);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->sprHead->sprite->name, "char_goku_head");
  EXPECT_EQ(skin->than1->sprite->name, "char_goku_body2");
  EXPECT_EQ(skin->chantrai1->sprite->name, "char_goku_foot2");
  // The wing number is used directly as the list index, so 3 lights listWings[3] alone. Slot 0 is
  // not checked.
  for (size_t i = 1; i < skin->listWings.size(); ++i) EXPECT_EQ(Shown(skin->listWings[i]), i == 3) << i;
  EXPECT_TRUE(Shown(skin->listFxGoku[0]));
  EXPECT_FALSE(Shown(skin->listFxNaruto[0]));
  EXPECT_FALSE(Shown(skin->wonderHair));
  // Player 2 outside two-player wears the session's opponent.
  manager->idCurEnemyStory = "char_wonderwoman";
  Round(0);
  EXPECT_EQ(Skin(false)->sprHead->sprite->name, "char_wonderwoman_head");
  EXPECT_TRUE(Shown(Skin(false)->wonderHair));
}

TEST_F(Loadout, EveryCatalogueCharacterHasItsOwnSkin) {
  std::set<std::string> looks;
  for (const std::string& id : manager->setting.listIdCharacter) {
    Manager::database->idCharacter = id;
    Round(0);
    const eng::Sprite* head = Skin(true)->sprHead->sprite;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->name, id + "_head");
    // A look is told apart by its colours.
    float r = 0, g = 0, b = 0;
    // Adds up the vertex colours of head and body. The sums are cut to tenths to make a key, so a
    // red sum of 12.34 becomes 123.
    for (const eng::Sprite* part : {head, Skin(true)->than->sprite})
      for (const auto& v : part->mesh.vertices) {
        r += v.color.r;
        g += v.color.g;
        b += v.color.b;
      }
    looks.insert(std::to_string(int(r * 10)) + "/" + std::to_string(int(g * 10)) + "/" + std::to_string(int(b * 10)));
  }
  // Two characters with the same key would fall together in the set and leave it smaller than the
  // catalogue.
  EXPECT_EQ(looks.size(), manager->setting.listIdCharacter.size());
}

TEST(LoadoutWing, HealAmountByWingNumber) {
  const std::pair<int, float> cases[] = {{1, 0.05f}, {2, 0.1f},  {3, 0.1f}, {4, 0},
                                         {5, 0.15f}, {6, 0.15f}, {7, 0},    {0, 0}};
  for (auto [number, amount] : cases) EXPECT_FLOAT_EQ(WingController::HealAmount(number), amount) << number;
}

TEST_F(Loadout, HealingWingTopsUpItsWearerEveryReload) {
  Manager::database->idWing1 = 2;
  gm->OnePlayer = false;  // two idle humans: nobody gets hurt meanwhile
  Round(0);
  WingController* wing = Skin(true)->listWings[2]->GetComponent<WingController>();
  ASSERT_TRUE(wing && wing->player);
  StartPlay(engine.FindObjectOfType<GameBegin>());
  // Health is set below full to leave room for the healing.
  wing->player->Hp = 0.5f;
  // Wing 2 heals 0.1. Running 0.1 s past one reload lets it heal once, from 0.5 to 0.6; a second
  // heal would show as 0.7.
  engine.RunSeconds(wing->timeReload + 0.1);
  EXPECT_NEAR(wing->player->Hp, 0.6f, 1e-4);
}

}  // namespace

namespace {

class Outlines : public Loadout {
 protected:
  FighterOutline* Outline(const char* root) const {
    eng::GameObject* o = engine.FindIncludingInactive(root);
    return o ? o->GetComponent<FighterOutline>() : nullptr;
  }
  // Reads the first part only and gives a default colour when there are no parts, so check the
  // part count before trusting the result.
  static eng::Color Colour(FighterOutline* outline) {
    auto parts = outline->Parts();
    return parts.empty() ? eng::Color{} : parts.front()->GetComponent<eng::SpriteRenderer>()->color;
  }
};

// Every body part has its rim, in the side's colour; the options take it away, a black fighter has it white.
TEST_F(Outlines, FollowTheOptionsAndTheFighterColour) {
  const eng::Color blue = eng::Color::Hex(0x3D9BFF), red = eng::Color::Hex(0xFF4D4D);
  struct Case {
    bool on1, on2;
    eng::Color colour1;
    size_t parts1, parts2;
    eng::Color shown1;
  };
  // The third row has no rim for player 1, so its empty colour is not compared. In the last row
  // only player 1 is black: its rim turns white while player 2 keeps red.
  const Case cases[] = {
      {true, true, FighterOutline::kWhite, 13, 13, blue},
      {true, false, FighterOutline::kWhite, 13, 0, blue},
      {false, true, FighterOutline::kWhite, 0, 13, {}},
      {true, true, FighterOutline::kBlack, 13, 13, FighterOutline::kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.on1 << c.on2 << " black " << (c.colour1 == FighterOutline::kBlack));
    gm->Outline1 = c.on1;
    gm->Outline2 = c.on2;
    gm->skinColor = c.colour1;
    Round(0);
    FighterOutline* one = Outline("Perso");
    FighterOutline* two = Outline("Perso 2");
    // The outline component has to exist even with the option off; only its parts go away.
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->Parts().size(), c.parts1);
    EXPECT_EQ(two->Parts().size(), c.parts2);
    if (c.parts1) {
      EXPECT_EQ(Colour(one), c.shown1);
    }
    if (c.parts2) {
      EXPECT_EQ(Colour(two), red);
    }
  }
}

// Two players on one device who would wear the same default character: player 2 wears its rival look.
TEST_F(Loadout, PlayerTwoOfTwoPlayersDoesNotLookLikePlayerOne) {
  struct Case {
    GameMode mode;
    const char *one, *two, *head2;
  };
  // An empty second id stands for char_default, so the first two rows both clash and bring out the
  // rival look. The fourth row pairs different characters, and the last is not a two-player match,
  // so neither uses it.
  const Case cases[] = {
      {GameMode::TwoPlayer, "char_default", "", "char_default_rival_head"},
      {GameMode::TwoPlayer, "char_default", "char_default", "char_default_rival_head"},
      {GameMode::TwoPlayer, "char_default", "char_knight", "char_knight_head"},
      {GameMode::TwoPlayer, "char_spiderman", "", "char_default_head"},
      // No rival is drawn for this one: the outlines' colours tell the two apart.
      {GameMode::TwoPlayer, "char_knight", "char_knight", "char_knight_head"},
      {GameMode::QuickPlay, "char_default", "char_default", "char_default_head"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.one) + " / " + c.two);
    manager->gameMode = c.mode;
    gm->OnePlayer = c.mode != GameMode::TwoPlayer;
    Manager::database->idCharacter = c.one;
    Manager::database->idCharacter2 = c.two;
    // Outside two-player the opponent's look comes from this field and not from idCharacter2;
    // filling both lets one loop serve both modes.
    manager->idCurEnemyStory = c.two;
    Round(0);
    EXPECT_EQ(Skin(true)->sprHead->sprite->name, std::string(c.one) + "_head");
    EXPECT_EQ(Skin(false)->sprHead->sprite->name, c.head2);
    EXPECT_EQ(Skin(false)->CharacterId(), *c.two ? c.two : "char_default") << "the character itself is unchanged";
  }
}

}  // namespace
