// Pets built from their template beside the game's fighters: each kind attacks at its interval and
// hurts only the opponent.
#include <ostream>
#include <string>

#include "WeaponFixture.h"
#include "weapons/pets/PetMove.h"

namespace {

// Hangs one pet on a fighter's torso and counts its attacks against the step clock, 50 steps to
// the second. AddPet builds the pet and leaves it with its kind in pending_, and Start later sends
// that kind through CallStart, so AddPet has to come first: until then the stored pointer is null.
// EachPet runs one timeline over a table of kinds, intervals and sides.
class PetTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddGameFighter(false, -3);
    red = AddGameFighter(true, 3);
  }

  PetMove* AddPet(bool ofPlayerOne, TypePet type) {
    eng::Engine::BuildBatch batch(engine);
    Fighter& owner = ofPlayerOne ? blue : red;
    eng::GameObject* pet = eng::ObjectTemplate::Instantiate("weapons/pets/Pet.json", &owner.torso->gameObject());
    auto* move = pet->GetComponent<PetMove>();
    move->isPlayer = ofPlayerOne;
    pending_ = {move, type};
    return move;
  }

  void Start() { pending_.first->CallStart("attack", static_cast<int>(pending_.second)); }

  Fighter blue, red;

 private:
  std::pair<PetMove*, TypePet> pending_;
};

// The interval is in seconds between two attacks, and ofPlayerOne picks blue as the owner.
struct PetCase {
  TypePet type;
  float interval;
  bool ofPlayerOne;
};

// GoogleTest finds this by its name and argument type and prints the case with it when a check
// fails.
void PrintTo(const PetCase& c, std::ostream* os) {
  *os << "kind " << static_cast<int>(c.type) << ", every " << c.interval << " s, player " << (c.ofPlayerOne ? 1 : 2);
}

class EachPet : public PetTest, public ::testing::WithParamInterface<PetCase> {};

TEST_P(EachPet, AttacksAtItsIntervalAndHurtsOnlyTheOpponent) {
  const PetCase& c = GetParam();
  PetMove* pet = AddPet(c.ofPlayerOne, c.type);
  Start();
  Fighter& owner = c.ofPlayerOne ? blue : red;
  Fighter& enemy = c.ofPlayerOne ? red : blue;
  // The opponent stands still, so the falling bombs land where they were aimed.
  enemy.torso->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
  // The first attack is due at step 150, so 149 steps stop just short of it and the next two pass
  // it.
  engine.RunFrames(149);
  EXPECT_EQ(pet->attacks(), 0) << "the first attack waits 3 s";
  engine.RunFrames(2);
  EXPECT_EQ(pet->attacks(), 1);
  engine.RunFrames(200);
  EXPECT_LT(enemy.bar->Hp, 1) << "the attack reaches the opponent";
  EXPECT_FLOAT_EQ(owner.bar->Hp, 1) << "and never its owner";
  // At this point 351 steps have run. An interval of 8 s adds 400 - 204 = 196 and stops at 547,
  // three steps before the second attack at 150 + 400 = 550; the four steps below end at 551. An
  // interval under about 4.1 s would make this count negative.
  engine.RunFrames(int(c.interval * 50) - 204);
  EXPECT_EQ(pet->attacks(), 1);
  engine.RunFrames(4);
  EXPECT_EQ(pet->attacks(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pets, EachPet,
                         ::testing::Values(PetCase{TypePet::Drone3, 16, true}, PetCase{TypePet::Drone4, 14, false},
                                           PetCase{TypePet::Ulong, 12, true}, PetCase{TypePet::Puer, 10, false},
                                           PetCase{TypePet::Chyaotze, 8, true}, PetCase{TypePet::Karon, 15, false},
                                           PetCase{TypePet::Puer, 10, true}, PetCase{TypePet::Drone3, 16, false}),
                         // Names by the pet's kind and side, so a failure says which and ctest's names stay the same.
                         [](const ::testing::TestParamInfo<PetCase>& info) {
                           // The kind alone would repeat, since Puer and Drone3 are listed for
                           // both sides, and GoogleTest wants unique names.
                           return "kind" + std::to_string(static_cast<int>(info.param.type)) +
                                  (info.param.ofPlayerOne ? "_player1" : "_player2");
                         });

}  // namespace
