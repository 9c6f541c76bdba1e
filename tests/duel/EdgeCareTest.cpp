/*
 * Checks how computer fighters avoid walking off the arena, at three levels. GroundWatch is asked
 * directly about gaps and drops in a floor built from pieces, then a steered fighter chases a mark
 * placed beyond the floor's end, with edge care at full and at zero. The last test damages the
 * level tables in the fighter's JSON and expects the build to refuse them. The scene tests share
 * the fixture's floor, which they replace or shorten before using it.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "FighterTest.h"
#include "duel/fighter/GroundWatch.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"

namespace {

class EdgeCareTest : public FighterScene {
 protected:
  // A ground piece tagged "sol" from x = left to x = right whose top is at y = top.
  void Ground(float left, float right, float top) {
    // The box is one unit high and centred half a unit below top. Ground(8, 14, 0) is centred at
    // (11, -0.5) and 6 wide.
    eng::GameObject* piece = engine.CreateObject("ground piece");
    piece->SetTag("sol");
    piece->transform().SetPosition({(left + right) / 2, top - 0.5f});
    piece->AddComponent<eng::BoxCollider>()->SetSize({right - left, 1});
  }
  // The fixture's wide floor gives way to one that ends at x = right.
  void EndFloorAt(float right) {
    eng::GameObject* floor = engine.Find("sol");
    // The left end stays at x = -20. For right = 6 the centre is -7 and the width 26.
    floor->transform().SetPosition({(right - 20) / 2, -0.5f});
    floor->GetComponent<eng::BoxCollider>()->SetSize({right + 20, 1});
  }
};

TEST_F(EdgeCareTest, AnEdgeIsAGapTooWideToCrossOrADropTooDeep) {
  engine.Destroy(engine.Find("sol"));
  Ground(-10, 6, 0);
  Ground(8, 14, 0);   // a gap of 2 before it
  Ground(20, 30, 0);  // a pit of 6 before it
  Ground(30, 34, -3);
  // This piece lies 6 below the one before it and 9 below the main floor.
  Ground(34, 40, -9);
  Run(1);
  GroundWatch watch;
  watch.Find(engine);
  struct Case {
    float x, y, speedX, side;
    bool edge;
    const char* what;
  };
  // The three rows at x = 12 differ only in speed, so they isolate how speed lengthens the look.
  // In the last row, floats near 1.1e7 are a whole unit apart, so a search moving by small
  // fractions would stand still and not finish.
  const Case cases[] = {
      {0, 3, 0, 1, false, "on open ground"},
      {5.5f, 3, 0, 1, false, "a two-unit gap is stepped across"},
      {13.5f, 3, 0, 1, true, "a six-unit pit"},
      {13.5f, 3, 0, -1, false, "walking away from the pit"},
      {12, 3, 0, 1, false, "slow, two units from the pit"},
      {12, 3, 10, 1, true, "fast, two units from the pit: it looks further"},
      {12, 3, -10, 1, false, "moving away fast looks no further"},
      {29.5f, 3, 0, 1, false, "a drop of three is taken"},
      {33.5f, 3, 0, 1, true, "a drop of nine is an edge"},
      {40.5f, 3, 0, -1, true, "beyond the arena, looking back over the deep floor"},
      {99, 1.1e7f, 0, -1, true, "flung far up: no ground, and the look still ends"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(watch.EdgeAhead({c.x, c.y}, c.speedX, c.side), c.edge) << c.what << " (x " << c.x << ")";
}

// A computer that always seeks, chasing a mark beyond the end of the floor: minding the edge it
// stops there, not minding it walks off.
TEST_F(EdgeCareTest, AComputerMindingTheEdgeStopsShortOfIt) {
  for (float care : {1.0f, 0.0f}) {
    SCOPED_TRACE(care);
    EndFloorAt(6);
    gm->OnePlayer = true;
    gm->AiLevel = 9;
    SpawnFighters(4);
    eng::GameObject* mark = engine.CreateObject("mark");
    mark->transform().SetPosition({20, 3});
    PlayerDirection* pd = Steering(true);
    pd->target = mark;
    // All nine levels get the same care, and this is done before SetLevel so that the level is set
    // with the new table in place.
    pd->edgeCareByLevel.assign(9, care);
    pd->SetLevel(9);
    // Zeroed after SetLevel, so that nothing it sets can bring them back.
    pd->R_Shield = pd->R_Jump = 0;
    eng::Rigidbody* torso = Body("Corps d");
    float furthest = 0;
    for (int step = 0; step < 400; ++step) {
      Run(1);
      // Keeps the maximum over the whole run, since the final position alone would hide a step
      // past the edge and back.
      furthest = std::max(furthest, torso->position().x);
    }
    if (care > 0) {
      EXPECT_GT(torso->position().y, 1) << "still standing on the floor";
      EXPECT_LT(furthest, 6.5f) << "never past the edge";
      EXPECT_GT(furthest, 3) << "it did walk up to the edge";
    } else {
      EXPECT_LT(torso->position().y, -1) << "walked off the edge";
    }
    // The next pass spawns its own pair, so this one must be gone first.
    engine.Destroy(p1);
    engine.Destroy(p2);
    engine.Destroy(mark);
    Run(1);
  }
}

// Searches depth first, a node's own components before its children, and returns null if none
// matches. The pointer leads into the given tree, so editing through it changes that tree.
nlohmann::json* SteeringFields(nlohmann::json& node) {
  if (auto it = node.find("components"); it != node.end())
    for (auto& c : *it)
      if (c["type"] == "PlayerDirection") return &c;
  if (auto it = node.find("children"); it != node.end())
    for (auto& child : *it)
      if (nlohmann::json* found = SteeringFields(child)) return found;
  return nullptr;
}

// The computer's tables by level are refused unless they hold one fitting number for each level.
TEST_F(EdgeCareTest, ALevelTableOfTheWrongLengthOrRangeIsRefused) {
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {[](auto& pd) { pd["edgeCareByLevel"][3] = 1.5; }, "edgeCareByLevel: expected nine numbers from 0 to 1"},
      {[](auto& pd) { pd["edgeCareByLevel"].erase(8); }, "edgeCareByLevel: expected nine numbers from 0 to 1"},
      {[](auto& pd) { pd["speedByLevel"][0] = 0; }, "speedByLevel: expected nine numbers above 0 and at most 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A copy for each case, so one case's damage does not reach the next.
    nlohmann::json data = eng::Content::Json("fighters/Perso.json");
    c.spoil(*SteeringFields(data));
    try {
      eng::Engine::BuildBatch batch(engine);
      eng::ObjectTemplate::Build(data, "fighters/Perso.json", nullptr);
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      // Looks for the message inside the text, so the error may add more around it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
