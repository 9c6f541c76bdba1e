// Moving scenery (rising ground, spinners, parallax layers, shimmer, followers), the spawners that
// place an object on contact or after a delay, and dragging a figure round.
#include <cmath>

#include "ArenaFixture.h"
#include "arena/GroundRung.h"
#include "arena/MontagneApp.h"
#include "arena/Parralax.h"
#include "arena/Roate3D.h"
#include "arena/Rotate.h"
#include "arena/appTimeOrCol.h"
#include "arena/suiveur.h"
#include "arena/waveModulation.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using nlohmann::json;

// `at` is relative to the parent when the object is nested in a group. The default is an empty
// array and not a null value, so an object without components still has a valid list.
json Object(const char* name, eng::Vec2 at, json components = json::array()) {
  return {{"name", name}, {"position", {at.x, at.y}}, {"components", components}};
}

class SceneryScene : public ArenaFixture {};

TEST_F(SceneryScene, RisingGroundRestsASecondThenRisesAWholeTenToNineteenAndSinksEveryTwoSeconds) {
  // Squeezed to a tenth, as an arena lays its pistons: a rise of 10-19 lifts 1-1.9 units.
  json piston = Object("Piston", {2, -1},
                       {{{"type", "Rigidbody"}, {"bodyType", "Kinematic"}},
                        {{"type", "BoxCollider"}, {"size", {3, 10}}},
                        {{"type", "GroundRung"}}});
  // The group's scale applies to its child: the piston's local y of -1 becomes -0.1 in the world,
  // and a drawn rise of 10 becomes 1 unit.
  eng::GameObject* group = Build({{"name", "Presses"}, {"scale", {1, 0.1}}, {"children", {piston}}});
  eng::GameObject* p = group->FindChild("Piston");
  auto* rung = p->GetComponent<GroundRung>();
  eng::GameObject* crate =
      Build(Object("Crate", {2, 0.01f}, {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}, {"size", {1, 0.5}}}}));
  // Reads the world height of the piston's own position, not that of its collider's upper edge.
  auto top = [&] { return p->transform().Position().y; };
  engine.RunFrames(50);
  EXPECT_FLOAT_EQ(top(), -0.1f) << "at rest for the first second";
  EXPECT_EQ(rung->rises(), 1) << "the first rise is drawn at 1 s";
  for (int rise = 1; rise <= 3; ++rise) {
    SCOPED_TRACE("rise " + std::to_string(rise));
    // Read afresh on each pass, because a new distance has been drawn by the end of the last one.
    float d = rung->distance;
    // Equal to its own rounding, so the drawn distance is a whole number.
    EXPECT_EQ(d, std::round(d));
    EXPECT_GE(d, 10);
    EXPECT_LE(d, 19);
    engine.RunFrames(25);
    // With a distance of 10 the piston goes from -0.1 to 0.4 in these 25 steps and to 0.9 in the
    // next 25.
    EXPECT_NEAR(top(), -0.1f + d * 0.1f / 2, 0.01f) << "halfway up after half a second";
    engine.RunFrames(25);
    EXPECT_NEAR(top(), -0.1f + d * 0.1f, 0.01f) << "up after `time`";
    if (rise == 1) EXPECT_GT(crate->transform().Position().y, d * 0.1f - 0.2f) << "what stands on it is lifted";
    engine.RunFrames(50);
    EXPECT_NEAR(top(), -0.1f, 0.01f) << "back down after as long";
    // The step that ends the descent also draws the next rise, so each pass lasts exactly 25 + 25
    // + 50 = 100 steps and the loop needs no pause between passes.
    EXPECT_EQ(rung->rises(), rise + 1) << "and the next rise starts at once";
  }
}

TEST_F(SceneryScene, ASpinnerTurnsAboutTheVerticalAxisAtAHundredDegreesASecond) {
  // The flat sprite shows a turn about the vertical axis as a change of width, the starting 2
  // times the cosine of the angle. The height of 1.5 and the rotation of 10 are there to be found
  // unchanged.
  eng::GameObject* dish =
      Build({{"name", "Dish"}, {"scale", {2, 1.5}}, {"rotation", 10}, {"components", {{{"type", "Rotate"}}}}});
  auto* spin = dish->GetComponent<Rotate>();
  // (frames, turned degrees, width factor): edge-on at 90, mirrored at 180, whole again at 360.
  const std::tuple<int, float, float> rows[] = {{45, 90, 0}, {45, 180, -1}, {90, 360, 1}};
  // Frames are counted per row while degrees add up: at 2 degrees a step, 45 frames give 90, 45
  // more give 180 and 90 more give 360.
  for (auto [frames, degrees, width] : rows) {
    engine.RunFrames(frames);
    // The angle keeps counting and is not wrapped, so a full turn reads 360 and not 0.
    EXPECT_NEAR(spin->angle.y, degrees, 0.01f);
    EXPECT_NEAR(dish->transform().localScale().x, 2 * width, 1e-3f) << degrees;
    EXPECT_FLOAT_EQ(dish->transform().localScale().y, 1.5f) << "the height stays";
    EXPECT_FLOAT_EQ(dish->transform().localRotation(), 10) << "its own rotation stays";
  }
}

TEST_F(SceneryScene, AParallaxLayerTrailsTheCameraBySpeedAndTakesTheBackdropColour) {
  // Placed away from the origin on purpose. A layer that followed the camera's position instead of
  // its movement would jump on the first step.
  eng::GameObject* camera = Build(Object("Main Camera", {1, 4.5f}));
  // The line's alpha of 80 differs from the layer's C0, so the later check can tell whose
  // transparency was kept.
  Build(Object("Backdrop Line", {0, 0}, {{{"type", "LineRenderer"}, {"startColor", "#36656580"}}}));
  json far = Object("Far Hills", {3, 2},
                    {{{"type", "SpriteRenderer"}, {"color", "#FFFFFFC0"}},
                     {{"type", "Parralax"}, {"Speed", -25}, {"AdaptColor", true}, {"Background", "Backdrop Line"}}});
  json near = Object("Near Reeds", {3, 2}, {{{"type", "Parralax"}, {"Speed", 10}}});
  eng::GameObject* layer = Build(far);
  eng::GameObject* reeds = Build(near);
  auto* look = layer->GetComponent<eng::SpriteRenderer>();
  engine.RunFrames(1);
  EXPECT_EQ(layer->transform().Position(), (eng::Vec2{3, 2})) << "no jump by where the camera starts";
  EXPECT_EQ(look->color, (eng::Color{1, 1, 1, 0xC0 / 255.0f})) << "its own colour until 0.04 s";
  // Three steps in all make 0.06 s, past the 0.04 s at which the colour is taken.
  engine.RunFrames(2);
  EXPECT_NEAR(look->color.r, 0x36 / 255.0f, 1e-4f) << "the line's start colour";
  EXPECT_NEAR(look->color.g, 0x65 / 255.0f, 1e-4f);
  EXPECT_NEAR(look->color.a, 0xC0 / 255.0f, 1e-4f) << "keeping its own transparency";
  // The camera pans 4 right and 2 up over 20 steps: the far layer follows half of it, the near
  // one is swept a fifth of it the other way.
  for (int i = 0; i < 20; ++i) {
    // Small moves with a step after each one, adding up to (4, 2), so the layers have to
    // accumulate the shifts.
    camera->transform().SetPosition(camera->transform().Position() + eng::Vec2{0.2f, 0.1f});
    engine.RunFrames(1);
  }
  // Each layer moves by the camera's shift times -Speed x 0.02. For -25 that is 0.5, so (3, 2)
  // becomes (5, 3); for 10 it is -0.2, so (3, 2) becomes (2.2, 1.6).
  EXPECT_NEAR(layer->transform().Position().x, 5, 1e-3f);
  EXPECT_NEAR(layer->transform().Position().y, 3, 1e-3f);
  EXPECT_NEAR(reeds->transform().Position().x, 2.2f, 1e-3f);
  EXPECT_NEAR(reeds->transform().Position().y, 1.6f, 1e-3f);
}

TEST_F(SceneryScene, AShimmerWandersBetweenTwoAndSixHundredthsOfWidthAndKeepsItsHeight) {
  // A fixed seed makes the random wandering the same on each run, so the bounds and turn count
  // below are repeatable.
  engine.random.Seed(3);
  eng::GameObject* shaft =
      Build({{"name", "Light Shaft"}, {"scale", {0.04, 3}}, {"components", {{{"type", "waveModulation"}}}}});
  float lo = 1, hi = 0;
  int turns = 0;
  bool wasGrowing = shaft->GetComponent<waveModulation>()->Grow;
  // At about 800 steps a sweep, 6000 steps hold around seven sweeps, which leaves room above the
  // four turns asked for.
  for (int step = 0; step < 6000; ++step) {
    engine.RunFrames(1);
    float w = shaft->transform().localScale().x;
    lo = std::min(lo, w);
    hi = std::max(hi, w);
    bool growing = shaft->GetComponent<waveModulation>()->Grow;
    // Adds one each time the direction differs from that of the step before.
    turns += growing != wasGrowing;
    wasGrowing = growing;
    ASSERT_FLOAT_EQ(shaft->transform().localScale().y, 3);
  }
  // The slack of 0.0001 lets the width pass its limit slightly before it turns round.
  EXPECT_GE(lo, 0.02f - 0.0001f);
  EXPECT_LE(hi, 0.06f + 0.0001f);
  EXPECT_LT(lo, 0.0202f) << "it reaches the narrow end";
  EXPECT_GT(hi, 0.0598f) << "and the wide one";
  EXPECT_GE(turns, 4) << "back and forth, about 800 steps a sweep";
}

TEST_F(SceneryScene, AFollowerClosesOnItsFightersHeadKeepingItsHeightAbove) {
  eng::GameObject* head1 = Build(Object("Tete", {-6, 3}));
  eng::GameObject* head2 = Build(Object("Tete (3)", {6, 3}));
  struct Row {
    const char* name;
    json fields;
    const char* target;
  };
  // A null target means one of the two heads, chosen by Player1: false gives the first head and
  // true the second. With prefDev set, the object named by Joueur wins even though Player1 is
  // true.
  const Row rows[] = {
      {"player 1's head", {{"Player1", false}}, nullptr},
      {"player 2's head", {{"Player1", true}}, nullptr},
      {"the scene's own object", {{"Player1", true}, {"prefDev", true}, {"Joueur", "../Lamp"}}, "Lamp"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json follow = {{"type", "suiveur"}, {"speed", 5}, {"delay", 2}};
    // Lays the row's own fields over the shared speed and delay.
    follow.update(row.fields);
    eng::GameObject* group = Build(
        {{"name", "Group"}, {"children", {Object("Lamp", {0, 10}), Object("Wisp", {0, 0}, json::array({follow}))}}});
    eng::GameObject* wisp = group->FindChild("Wisp");
    eng::GameObject* target = row.target ? group->FindChild(row.target) : row.fields["Player1"] ? head2 : head1;
    engine.RunFrames(1);
    // The delay of 2 acts as a height above the target, not as a time. For the first head at (-6,
    // 3) the goal is (-6, 5), and one step from the origin reaches (-0.6, 0.5).
    eng::Vec2 goal = target->transform().Position() + eng::Vec2{0, 2};
    // One step closes speed x 0.02 = a tenth of the way.
    EXPECT_NEAR(wisp->transform().Position().x, goal.x * 0.1f, 1e-4f);
    EXPECT_NEAR(wisp->transform().Position().y, goal.y * 0.1f, 1e-4f);
    // Each step leaves nine tenths of the gap. After 101 steps about 0.00002 of it remains, so
    // even the 12 units to the lamp's goal shrink to roughly 0.0003.
    engine.RunFrames(100);
    EXPECT_NEAR(eng::Vec2::Distance(wisp->transform().Position(), goal), 0, 1e-3f);
    engine.Destroy(group);
    engine.RunFrames(1);
  }
  // The first head stays in the scene, so this also shows that a follower of the second does not
  // turn to the other one instead.
  engine.Destroy(head2);
  eng::GameObject* alone = Build(Object("Wisp", {1, 1}, {{{"type", "suiveur"}, {"Player1", true}}}));
  engine.RunFrames(10);
  EXPECT_EQ(alone->transform().Position(), (eng::Vec2{1, 1})) << "without player 2's head it stays put";
}

TEST_F(SceneryScene, AContactSpawnerRaisesItsRockAndImpactZoneWhereItLiesOnceThenIsGone) {
  // The rock is turned by 20 and the zone is given no rotation, so the zone's later 20 must come
  // from the rock.
  json rock = {{"name", "Rock"},
               {"active", false},
               {"rotation", 20},
               {"components", {{{"type", "Montagne"}, {"Maxtaille", 0.12}, {"rationGrossi", 8}}}}};
  json zone = {{"name", "Impact Zone"}, {"active", false}};
  json plate = Object("Crack", {4, 0},
                      {{{"type", "BoxCollider"}, {"size", {1.2, 0.2}}},
                       {{"type", "MontagneApp"}, {"Montagne", "../Rock"}, {"MontagneCollision", "../Impact Zone"}}});
  eng::GameObject* root = Build({{"name", "Hazards"}, {"children", {plate, rock, zone}}});
  eng::GameObject* crack = root->FindChild("Crack");
  eng::GameObject* rockObject = root->FindChild("Rock");
  eng::GameObject* zoneObject = root->FindChild("Impact Zone");
  // A wait with nothing near shows that time alone does not set this spawner off.
  engine.RunFrames(30);
  EXPECT_TRUE(crack->activeSelf()) << "nothing touched it yet";
  EXPECT_FALSE(rockObject->activeSelf());
  // The boot has a body and starts above the crack, its lower edge at 0.75 against the crack's top
  // at 0.1, so it has to fall and make a real contact.
  Build(Object("Boot", {4, 1}, {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}, {"size", {0.5, 0.5}}}}));
  // Stops at the first touch, or after 100 steps, when the assertion below reports that none came.
  for (int step = 0; step < 100 && crack->activeSelf(); ++step) engine.RunFrames(1);
  ASSERT_FALSE(crack->activeSelf()) << "the touch put it away";
  for (eng::GameObject* o : {rockObject, zoneObject}) {
    EXPECT_TRUE(o->activeSelf()) << o->name();
    // Neither object was given a position, and the boot lands on top of the crack, so (4, 0) is
    // the crack's own place and not the point of contact.
    EXPECT_EQ(o->transform().Position(), (eng::Vec2{4, 0})) << o->name();
  }
  EXPECT_FLOAT_EQ(zoneObject->transform().Rotation(), 20) << "the zone is turned as the rock is";
  engine.RunFrames(20);
  EXPECT_GT(rockObject->transform().localScale().y, 0.5f) << "the rock grows as the axe's does";
}

TEST_F(SceneryScene, ADelayOrContactSpawnerPlacesItsObjectIn30StepsOrAtATouchAndWaitsAfreshEachTime) {
  json spawner = Object("Glow Mark", {-2, 0.3f}, {{{"type", "appTimeOrCol"}, {"ObjectApparaitre", "../Burst"}}});
  eng::GameObject* root = Build({{"name", "Hazards"}, {"children", {spawner, {{"name", "Burst"}, {"active", false}}}}});
  eng::GameObject* mark = root->FindChild("Glow Mark");
  eng::GameObject* burst = root->FindChild("Burst");
  auto* spawn = mark->GetComponent<appTimeOrCol>();
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life == 0 ? "first activation" : "activated again");
    // Taken on each pass because the mark is moved between lives. A place remembered from the
    // first life would fail in the second.
    eng::Vec2 at = mark->transform().Position();
    engine.RunFrames(29);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(burst->activeSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(mark->activeSelf()) << "the 30th step";
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_EQ(burst->transform().Position(), at);
    EXPECT_EQ(spawn->time, 0);
    // Prepares the next life: the burst is hidden, the mark moved and then switched on again.
    // After the second pass this leaves the mark waiting at (3, 0.3) for the touch test below.
    burst->SetActive(false);
    mark->transform().SetPosition({3, 0.3f});
    mark->SetActive(true);
  }
  // Ten steps are well short of 30, so the delay cannot be what sets the mark off here. The zero
  // checked at the end shows that these steps are cleared as well.
  engine.RunFrames(10);
  eng::GameObject* foot = Build({{"name", "Foot"}});
  eng::Collision touch;
  touch.other = foot;
  spawn->OnContactEnter(touch);
  EXPECT_FALSE(mark->activeSelf()) << "a touch sets it off early";
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_EQ(burst->transform().Position(), (eng::Vec2{3, 0.3f}));
  EXPECT_EQ(spawn->time, 0);
}

TEST_F(SceneryScene, DraggingAFigureTurnsItAboutItsUpAxisUntilThePointerIsReleased) {
  auto* input = engine.AddSystem<eng::Input>();
  Build(Object("Main Camera", {0, 0}));
  eng::GameObject* figure = Build({{"name", "Figure"}, {"scale", {3, 3}}, {"components", {{{"type", "Roate3D"}}}}});
  auto* turn = figure->GetComponent<Roate3D>();
  eng::PointerEvent press;
  press.position = {400, 300};
  // The touch has to be known to the input system before the figure is told of the press, hence
  // the injected start and one step ahead of the direct OnPointerDown call.
  input->InjectTouch(0, press.position, eng::TouchPhase::Began);
  engine.RunFrames(1);
  turn->OnPointerDown(press);
  // 180 pixels right at 0.5 a pixel: -90 degrees, edge-on.
  for (int i = 1; i <= 6; ++i) {
    // Each move also goes 5 pixels in y, 30 in all, which must add nothing to the turn.
    input->InjectTouch(0, {400.0f + 30 * i, 300.0f + 5 * i}, eng::TouchPhase::Moved);
    engine.RunFrames(1);
  }
  EXPECT_NEAR(turn->turned(), -90, 1e-3f) << "only the sideways part of the drag turns it";
  EXPECT_NEAR(figure->transform().localScale().x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(figure->transform().localScale().y, 3);
  input->InjectTouch(0, {640, 330}, eng::TouchPhase::Ended);
  engine.RunFrames(1);
  EXPECT_FALSE(turn->isPress);
  // From 580 to 640 is 60 pixels more, worth another -30 degrees on top of -90.
  EXPECT_NEAR(turn->turned(), -120, 1e-3f) << "the release's own move still counts";
  // The finger goes down again without an OnPointerDown on the figure, so a touch being held is
  // not enough to resume the drag.
  input->InjectTouch(0, {100, 330}, eng::TouchPhase::Began);
  engine.RunFrames(3);
  EXPECT_NEAR(turn->turned(), -120, 1e-3f) << "a new touch elsewhere does not drag it";
  // Upside down it stays as it is.
  figure->transform().SetLocalRotation(180);
  // The touch begun above is still held, so the press and one move would normally turn the figure.
  // With its rotation at 180 the angle must stay at -120.
  turn->OnPointerDown(press);
  input->InjectTouch(0, {500, 330}, eng::TouchPhase::Moved);
  engine.RunFrames(1);
  EXPECT_NEAR(turn->turned(), -120, 1e-3f);
}

}  // namespace
