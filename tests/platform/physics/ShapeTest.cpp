/*
 * Tests how polygon outlines become shapes Box2D can take, and how those shapes behave in a
 * running world. The first tests call ConvexPieces::Split directly and pass each piece it returns
 * to a shared check that builds a real b2PolygonShape. The ShapeTest cases go through components
 * instead: they build objects in the fixture's engine, step the world, then read back events, mass
 * and point queries. The last test builds objects from JSON and confirms that bad values end in a
 * ContentError.
 */
#include <box2d/b2_polygon_shape.h>

#include "PhysicsFixture.h"
#include "platform/core/ContentError.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/ConvexPieces.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/PolygonCollider.h"

namespace eng {
namespace {

// What Box2D asserts on, checked here instead of aborting inside it.
void ExpectBox2DAccepts(const std::vector<Vec2>& piece) {
  // These two are fatal because the code below relies on them: pts holds 8 points, so a ninth
  // would be written past its end. A fatal failure returns from this helper only, and the calling
  // test carries on unless it checks for one.
  ASSERT_GE(piece.size(), 3u);
  ASSERT_LE(piece.size(), 8u);
  EXPECT_TRUE(ConvexPieces::IsConvex(piece));
  EXPECT_GE(ConvexPieces::SignedArea(piece), 1e-6f);
  b2Vec2 pts[8];
  for (size_t i = 0; i < piece.size(); ++i) pts[i] = {piece[i].x, piece[i].y};
  b2PolygonShape shape;
  // Set and ComputeMass run Box2D's own asserts, so a piece that slips past the checks above would
  // still stop the test here.
  shape.Set(pts, static_cast<int32>(piece.size()));
  b2MassData md;
  shape.ComputeMass(&md, 1);
}

// Corners sit on a circle of radius r, the first at (r, 0) and the next every 360 / n degrees.
// Regular(12, 1) steps by 30 degrees and covers an area of 12 * 0.5 * sin(30°) = 3.
std::vector<Vec2> Regular(int n, float r) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) p.push_back(Vec2{r, 0}.Rotated(360.0f * i / n));
  return p;
}

TEST(ConvexPiecesTest, SplitsOutlinesIntoPiecesBox2DAccepts) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    size_t minPieces, maxPieces;
    float area;  // covered by the pieces; < 0 to skip
    bool hull;
  };
  // An L of area 2 * 2 - 1 * 1 = 3 listed clockwise, so its own signed area is negative. The
  // pieces must still come out with a positive one, or ExpectBox2DAccepts fails.
  std::vector<Vec2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // Piece counts are a range, so another valid way of cutting still passes. Twelve corners need
  // two pieces because one holds at most 8. The comb is a 5 x 1 base with three 1 x 1 teeth, area
  // 8. The bow tie crosses itself, so its hull is used and its area is not compared. Dropping the
  // NaN corner leaves the unit square. The sliver covers only 5e-8, below the 1e-6 a piece needs,
  // so it yields nothing.
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, 1, false},
      {"clockwise L", clockwiseL, 2, 2, 3, false},
      {"twelve corners", Regular(12, 1), 2, 2, ConvexPieces::SignedArea(Regular(12, 1)), false},
      {"comb",
       {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       3,
       6,
       8,
       false},
      {"duplicates and straight points", {{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, 1, 1, 1, false},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1, 1, -1, true},
      {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0, 0, false},
      {"two points", {{0, 0}, {1, 1}}, 0, 0, 0, false},
      {"not a number", {{0, 0}, {NAN, 1}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, 1, false},
      {"sliver", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConvexPieces::Result r = ConvexPieces::Split(c.outline);
    EXPECT_GE(r.pieces.size(), c.minPieces);
    EXPECT_LE(r.pieces.size(), c.maxPieces);
    EXPECT_EQ(r.usedHull, c.hull);
    // The summed area catches pieces that are valid one by one but leave part of the outline
    // uncovered or cover it twice.
    float area = 0;
    for (const auto& piece : r.pieces) {
      ExpectBox2DAccepts(piece);
      area += ConvexPieces::SignedArea(piece);
    }
    if (c.area >= 0) {
      EXPECT_NEAR(area, c.area, 1e-3f);
    }
  }
}

TEST(ConvexPiecesTest, RandomOutlinesNeverYieldPiecesBox2DRejects) {
  // A fixed seed gives the same outlines on each run, so a failing round can be reproduced.
  Random random(7);
  for (int round = 0; round < 3000; ++round) {
    std::vector<Vec2> outline;
    int n = random.Range(0, 20);
    // Rounds cycle through tiny, normal and huge outlines, since a tolerance that suits one size
    // can fail at another.
    float scale = round % 3 == 0 ? 0.01f : round % 3 == 1 ? 1.0f : 300.0f;
    for (int i = 0; i < n; ++i) {
      Vec2 p{random.Range(-1.0f, 1.0f) * scale, random.Range(-1.0f, 1.0f) * scale};
      if (!outline.empty() && random.Range(0, 6) == 0) p = outline.back();  // repeats
      outline.push_back(p);
    }
    for (const auto& piece : ConvexPieces::Split(outline).pieces) ExpectBox2DAccepts(piece);
    // A fatal failure inside the helper does not end this test by itself; without this line,
    // thousands of rounds could repeat the same message.
    if (HasFatalFailure()) return;
  }
}

using ShapeTest = PhysicsTest;

TEST_F(ShapeTest, ConcavePolygonActsAsOneColliderAndKeepsItsNotch) {
  Block("ground", {0, -0.5f}, {10, 1});
  GameObject* u = engine.CreateObject("u");
  u->transform().SetPosition({0, 1});
  u->AddComponent<Rigidbody>();
  auto* poly = u->AddComponent<PolygonCollider>();
  // The U is 3 wide and 2 high, with a notch between x -0.5 and 0.5 that starts at y 0.5. Its
  // lowest edge is at local y 0, so at rest on the ground, whose top is at y 0, the object's own
  // position is near 0.
  poly->SetPoints({{-1.5f, 0}, {1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 2}, {-1.5f, 2}});
  auto* log = u->AddComponent<EventLog>();
  EXPECT_GT(poly->fixtures().size(), 1u);
  Run(100);
  EXPECT_EQ(log->Count("enter"), 1);  // several fixtures on the ground, one collider
  EXPECT_NEAR(u->transform().Position().y, 0, 0.03f);
  EXPECT_EQ(world->OverlapPoint({0, 1.5f}), nullptr);  // inside the notch, not the hull
  // The right arm spans x 0.5 to 1.5, and the query must return the collider itself, whichever of
  // its fixtures was hit.
  EXPECT_EQ(world->OverlapPoint({1, 1.5f}), poly);
}

TEST_F(ShapeTest, ChildScaleAndOffsetShapeTheCompoundBody) {
  // Without gravity the body stays put, so the world positions below depend only on the child's
  // offset and scale.
  world->SetGravity({0, 0});
  GameObject* body = engine.CreateObject("body");
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetUseAutoMass(true);
  GameObject* part = engine.CreateObject("part", body);
  part->transform().SetLocalPosition({2, 0});
  auto* box = part->AddComponent<BoxCollider>();
  box->SetOffset({0.5f, 0});
  // A 1 x 1 box gives mass 1, and its centre is the child's x 2 plus the offset 0.5.
  EXPECT_NEAR(rb->mass(), 1, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 2.5f, 1e-5f);
  // The scale applies to the offset as well as the size: mass becomes 2 * 3 = 6 and the centre 2 +
  // 0.5 * 2 = 3. The box then spans x 2 to 4 and y -1.5 to 1.5, so the point (3.9, 1.4) lies just
  // inside a corner.
  part->transform().SetLocalScale({2, 3});
  Run(1);
  EXPECT_NEAR(rb->mass(), 6, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 3, 1e-4f);
  EXPECT_EQ(world->OverlapPoint({3.9f, 1.4f}), box);
}

TEST_F(ShapeTest, TemplatesBuildBodiesCollidersJointsAndFields) {
  // The component types must be registered before Build meets their names in the JSON.
  RegisterPhysicsComponents();
  nlohmann::json data = nlohmann::json::parse(R"({
    "name": "Perso", "layer": 8,
    "children": [
      { "name": "Corps", "layer": 8, "components": [
          { "type": "Rigidbody", "mass": 2, "constraints": ["FreezePositionX", "FreezeRotation"], "angularDrag": 1 },
          { "type": "BoxCollider", "size": [0.5, 1], "friction": 0.8 } ] },
      { "name": "Bras", "layer": 8, "position": [0, 1], "components": [
          { "type": "Rigidbody", "bodyType": "Kinematic", "collisionDetection": "Continuous" },
          { "type": "CircleCollider", "radius": 0.2, "isTrigger": true },
          { "type": "HingeJoint", "connectedBody": "../Corps", "anchor": [0, -0.5], "useLimits": true,
            "lowerAngle": 30, "upperAngle": -20 } ] },
      { "name": "KnockBack", "components": [
          { "type": "CircleCollider", "radius": 1.1, "isTrigger": true },
          { "type": "PointEffector", "forceMagnitude": 1060, "colliderMask": [8, 11], "falloff": "Linear" } ] }
    ] })");
  GameObject* root = ObjectTemplate::Build(data, "fighter.json", nullptr);
  auto* corps = root->FindChild("Corps")->GetComponent<Rigidbody>();
  EXPECT_EQ(corps->mass(), 2);
  EXPECT_EQ(corps->constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(corps->angularDrag(), 1);
  auto* hinge = root->FindChild("Bras")->GetComponent<HingeJoint>();
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_EQ(hinge->connectedBody(), corps);
  // The template gives the limits the wrong way round, 30 as lower and -20 as upper; they come
  // back in ascending order.
  EXPECT_EQ(hinge->lowerAngle(), -20);
  EXPECT_EQ(hinge->upperAngle(), 30);
  EXPECT_EQ(root->FindChild("Bras")->GetComponent<Rigidbody>()->bodyType(), RigidbodyType::Kinematic);
  auto* field = root->FindChild("KnockBack")->GetComponent<PointEffector>();
  // The layer list turns into one bit per layer: 8 and 11 give 256 + 2048 = 2304.
  EXPECT_EQ(field->colliderMask(), (1u << 8) | (1u << 11));
  EXPECT_EQ(field->falloff(), PointEffector::Falloff::Linear);

  // JSON Patch edits, each spoiling a single value of the valid template. "replace" needs the key
  // to exist already, while "add" also works where it is absent. Layer 40 is refused because the
  // mask has no such bit.
  const char* bad[] = {
      R"([{"op":"replace","path":"/children/0/components/0/mass","value":0}])",
      R"([{"op":"replace","path":"/children/0/components/0/constraints","value":["Frozen"]}])",
      R"([{"op":"add","path":"/children/1/components/0/bodyType","value":"Floaty"}])",
      R"([{"op":"replace","path":"/children/2/components/1/colliderMask","value":[40]}])",
      R"([{"op":"replace","path":"/children/2/components/1/falloff","value":"Cubic"}])",
      R"([{"op":"add","path":"/children/0/components/1/friction","value":-1}])",
  };
  for (const char* patch : bad) {
    // patch() returns an edited copy, so data stays valid and one case cannot affect the next.
    EXPECT_THROW(ObjectTemplate::Build(data.patch(nlohmann::json::parse(patch)), "fighter.json", nullptr), ContentError)
        << patch;
  }

  // Values Box2D would assert on or drown in (1e39 reads as a float infinity) are refused, naming
  // the file, the path and the value as written.
  struct Absurd {
    const char* patch;
    const char* message;
  };
  const Absurd absurd[] = {
      {R"([{"op":"add","path":"/children/0/components/1/density","value":1e39}])",
       "fighter.json: $.children[0].components[1].density: expected a number from 0 to 100000, not 1e+39"},
      {R"([{"op":"replace","path":"/children/1/components/1/radius","value":1e20}])",
       "fighter.json: $.children[1].components[1].radius: expected a number from 0 to 10000, not 1e+20"},
      {R"([{"op":"replace","path":"/children/0/components/1/size","value":[1e39, 1]}])",
       "fighter.json: $.children[0].components[1].size: expected coordinates from -10000 to 10000, not [1e+39,1]"},
      {R"([{"op":"replace","path":"/children/2/components/1/forceMagnitude","value":-1e30}])",
       "fighter.json: $.children[2].components[1].forceMagnitude: expected a number from -10000000 to 10000000"},
      {R"([{"op":"add","path":"/children/1/position","value":[0, 1e39]}])",
       "fighter.json: $.children[1].position: expected values from -1000000 to 1000000, not [0,1e+39]"},
      {R"([{"op":"add","path":"/children/1/components/2/maxMotorTorque","value":1e300}])",
       "fighter.json: $.children[1].components[2].maxMotorTorque: expected a number from 0 to 10000000"},
  };
  for (const Absurd& c : absurd) {
    try {
      ObjectTemplate::Build(data.patch(nlohmann::json::parse(c.patch)), "fighter.json", nullptr);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.patch;
    } catch (const ContentError& e) {
      // rfind with position 0 matches only at the start, which makes this a "begins with" test.
      // Some expected messages stop before the refused value, and any text after them is accepted.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace eng
