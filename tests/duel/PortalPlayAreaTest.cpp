// The portal gun in the real round scene: a portal out of the round's play area (past its walls,
// over its roof, even where an arena drops them, or under its fall-out zone) is no exit, since no
// fall-out zone would ever end the round there.
#include "MatchFixture.h"
#include "platform/core/GameObject.h"
#include "weapons/special/Portal.h"
#include "weapons/special/PortalGun.h"

namespace {

TEST_F(MatchScene, APortalOutsideThePlayAreaCarriesNobody) {
  struct Case {
    int map;
    eng::Vec2 exit;
    bool carried;
  } cases[] = {
      {0, {0, 14}, true},    // in the open under the roof
      {0, {0, 30}, false},   // over the roof
      {29, {0, 30}, false},  // where the roof would be: this arena drops its boundaries
      {29, {38, 8}, false},  // past the walls' line, short of the fall-out zone
      {0, {0, -21}, false},  // under the fall-out zone: nothing would end the round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << ", exit at " << c.exit.x << ", " << c.exit.y);
    gm->weaponB = 16;
    StartPlay(Round(c.map));
    auto* gun = engine.FindObjectOfType<PortalGun>();
    ASSERT_NE(gun, nullptr);
    eng::Rigidbody* torso = Body("Corps");
    eng::GameObject* portals[2] = {gun->SuperBullet1.get(), gun->SuperBullet2.get()};
    eng::Vec2 at[2] = {torso->position(), c.exit};
    for (int i = 0; i < 2; ++i) {
      portals[i]->SetActive(true);
      portals[i]->GetComponent<eng::Rigidbody>()->SetPosition(at[i]);
    }
    auto* entry = portals[0]->GetComponent<Portal>();
    bool carried = false;
    for (int i = 0; i < 5 && !carried; ++i) {
      engine.RunFrames(1);
      carried = entry->carrying();
    }
    EXPECT_EQ(carried, c.carried);
    EXPECT_EQ((torso->position() - c.exit).Length() < 5, c.carried);
  }
}

}  // namespace
