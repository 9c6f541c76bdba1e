// The loadout clears away what it left switched off and marked erasable.
#include "MatchFixture.h"
#include "duel/match/Effacable.h"
#include "duel/match/weaponChoose.h"
#include "platform/core/ObjectTemplate.h"

namespace {

// Four spare objects cover the cases: switched off and marked, active and marked, switched off but
// unmarked, and an unmarked group that is off with a marked child still on.
TEST_F(MatchScene, TheLoadoutDestroysInactiveErasableObjectsAndKeepsTheRest) {
  Round(0);
  eng::GameObject* root = nullptr;
  {
    // The batch closes with this block, so the whole tree is built before CallStart is called.
    eng::Engine::BuildBatch batch(engine);
    nlohmann::json marked = {{"type", "Effacable"}};
    root = eng::ObjectTemplate::Build({{"name", "Spares"},
                                       {"children",
                                        {{{"name", "Unused"},
                                          {"active", false},
                                          {"components", {marked}},
                                          {"children", {{{"name", "Unused Part"}, {"components", {marked}}}}}},
                                         {{"name", "In Use"}, {"components", {marked}}},
                                         {{"name", "Parked"}, {"active", false}},
                                         {{"name", "Switched Off With Its Group"},
                                          {"active", false},
                                          {"children", {{{"name", "Marked Child"}, {"components", {marked}}}}}}}}},
                                      "arenas/Test.json", nullptr);
  }
  // The spares were added after Round(0), so the loadout's start is called by hand to meet them.
  weaponChoose::Instance()->CallStart();
  engine.RunFrames(1);
  EXPECT_EQ(root->FindChild("Unused"), nullptr) << "inactive and marked: destroyed, with its marked part";
  EXPECT_NE(root->FindChild("In Use"), nullptr) << "active: kept";
  EXPECT_NE(root->FindChild("Parked"), nullptr) << "unmarked: kept";
  // The group must still be there: without it the path lookup below would also give null and pass
  // for the wrong reason.
  ASSERT_NE(root->FindChild("Switched Off With Its Group"), nullptr);
  EXPECT_EQ(root->FindChild("Switched Off With Its Group/Marked Child"), nullptr) << "inactive in the hierarchy counts";
}

}  // namespace
