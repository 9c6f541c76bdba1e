/*
 * Drives an animator through whole engine frames and checks poses, events and end callbacks, then
 * checks how controllers are parsed and attached from templates. The fixture builds Popup, Content
 * and Badge as a chain, with the animator on Popup moving the other two by path. Expected numbers
 * rest on a frame of 0.02 seconds, so 5 frames are 0.1 and 20 frames are 0.4, the full length of
 * Show.
 */
#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiModule.h"

namespace eng {
namespace {

// Show gives no duration, so it lasts until its latest key at 0.4. Targets are paths below the
// animator's own object, and a track without one, like the rotation in Idle, moves that object
// itself.
const char* kController = R"({
  "default": "Idle",
  "states": {
    "Idle": { "loop": true, "duration": 1,
              "tracks": [ { "property": "rotation", "keys": [[0, 0], [1, 360]] } ],
              "events": [ { "time": 0.5, "name": "half" } ] },
    "Show": { "tracks": [
                { "target": "Content", "property": "scale", "ease": "quadOut", "keys": [[0, [0, 0]], [0.4, [1, 1]]] },
                { "target": "Content", "property": "alpha", "keys": [[0, 0], [0.2, 1]] },
                { "target": "Content/Badge", "property": "active", "keys": [[0, false], [0.3, true]] } ],
              "events": [ { "time": 0.4, "name": "shown" } ] }
  } })";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    // The batch lives until SetUp returns, so the callbacks set below are also in place before a
    // test body runs.
    Engine::BuildBatch batch(engine);  // the controller is in place when the animator starts
    popup = engine.CreateObject("Popup");
    content = engine.CreateObject("Content", popup);
    panel = content->AddComponent<Panel>();
    badge = engine.CreateObject("Badge", content);
    animator = popup->AddComponent<Animator>();
    animator->SetController(
        std::make_shared<AnimatorController>(AnimatorController::Parse(nlohmann::json::parse(kController), "test")));
    // Both callbacks write to one log, which lets tests check their order: an end reads "end
    // Show", an event "Show shown".
    animator->onStateEnd = [this](const std::string& s) { log.push_back("end " + s); };
    animator->onEvent = [this](const std::string& s, const std::string& e) { log.push_back(s + " " + e); };
  }
  Engine engine;
  GameObject *popup, *content, *badge;
  Panel* panel;
  Animator* animator;
  std::vector<std::string> log;
};

TEST_F(AnimatorTest, PlaysAStateOnceAndHoldsItsLastPose) {
  EXPECT_EQ(animator->currentState(), "Idle");  // the default, started on activation
  ASSERT_TRUE(animator->Play("Show"));
  EXPECT_EQ(content->transform().localScale(), Vec2(0, 0));  // the first pose shows at once
  EXPECT_FALSE(badge->activeSelf());
  engine.RunFrames(5);  // 0.1 s
  // A quarter of the way through, quadOut gives 1 - 0.75 * 0.75 = 0.4375. Alpha names no ease and
  // runs straight: 0.1 of 0.2 seconds is 0.5.
  EXPECT_NEAR(content->transform().localScale().x, 0.4375f, 1e-4);
  EXPECT_NEAR(panel->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4);
  // Now at 16 frames, or 0.32 seconds: past the badge key at 0.3 but short of the event at 0.4.
  engine.RunFrames(11);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_TRUE(log.empty());
  engine.RunFrames(4);
  EXPECT_EQ(content->transform().localScale(), Vec2(1, 1));
  // An event placed on the very last moment still fires, and before the end callback.
  EXPECT_EQ(log, (std::vector<std::string>{"Show shown", "end Show"}));
  EXPECT_FALSE(animator->IsPlaying());
  // Running on must neither move the time past 1 nor repeat the event or the end.
  engine.RunFrames(20);
  EXPECT_EQ(animator->normalizedTime(), 1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimatorTest, LoopsCountOnAndMeetTheirEventsEveryLoop) {
  engine.RunFrames(130);  // 2.6 loops of the default state
  // For a loop the whole part counts finished rounds, so the pose comes from the fraction: 0.6 *
  // 360 = 216 degrees. The event is met at 0.5, 1.5 and 2.5, hence three entries and no end.
  EXPECT_NEAR(animator->normalizedTime(), 2.6f, 1e-3);
  EXPECT_NEAR(popup->transform().localRotation(), 216, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"Idle half", "Idle half", "Idle half"}));
  EXPECT_TRUE(animator->IsPlaying());
  // Asking for an unknown state returns false and leaves the current one running.
  EXPECT_FALSE(animator->Play("Missing"));
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeStandsStill) {
  animator->unscaledTime = true;
  animator->Play("Show");
  engine.SetTimeScale(0);
  engine.RunFrames(20);
  EXPECT_EQ(log.back(), "end Show");
}

TEST(AnimatorContentTest, BadStatesNameTheirPlace) {
  struct Case {
    const char* json;
    const char* where;
  };
  // Each row breaks one rule and gives the path the error must contain. Where keys run backwards
  // in time, the second key is blamed, not the first. A loop without tracks has no length to take
  // over, so its duration is required, and an event may not lie beyond the duration.
  const Case cases[] = {
      {R"({"states": {"A": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}})", "states.A.tracks[0].property"},
      {R"({"states": {"A": {"tracks": [{"property": "scale", "keys": [[0, 1]]}]}}})", "states.A.tracks[0].keys[0]"},
      {R"({"states": {"A": {"tracks": [{"property": "alpha", "keys": [[1, 1], [0.5, 0]]}]}}})",
       "states.A.tracks[0].keys[1]"},
      {R"({"states": {"A": {"tracks": [{"property": "alpha", "ease": "bounce", "keys": [[0, 1]]}]}}})",
       "states.A.tracks[0].ease"},
      {R"({"states": {"A": {"loop": true}}})", "states.A.duration"},
      {R"({"states": {"A": {"duration": 1, "events": [{"time": 2, "name": "late"}]}}})", "states.A.events[0].time"},
      {R"({"states": {"A": {"tracks": [], "colour": 1}}})", "states.A.colour"},
      {R"({"states": {}, "default": "B"})", "default"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorController::Parse(nlohmann::json::parse(c.json), "ui/animations/x.json");
      // Reached only when parsing did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("ui/animations/x.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.where), std::string::npos) << message;
    }
  }
}

TEST(AnimatorContentTest, TemplatesGiveControllersByFileOrInline) {
  Engine engine;
  RegisterUiComponents();
  // The outer animator names a controller file and the child carries its states inline. The inline
  // form has no default, so its "state" entry picks what plays first.
  GameObject* o = ObjectTemplate::Build(nlohmann::json::parse(R"({
    "name": "Loading", "components": [ { "type": "Animator", "controller": "ui/animations/popup.json" } ],
    "children": [ { "name": "Spinner", "components": [
      { "type": "Animator", "state": "Spin", "unscaledTime": true,
        "states": { "Spin": { "loop": true, "duration": 1, "tracks": [
          { "property": "rotation", "keys": [[0, 0], [1, -360]] } ] } } } ] } ] })"),
                                        "loading.json", nullptr);
  // The template itself never mentions Show, so finding it proves that the file was read.
  EXPECT_TRUE(o->GetComponent<Animator>()->HasState("Show"));
  Animator* spin = o->FindChild("Spinner")->GetComponent<Animator>();
  EXPECT_EQ(spin->currentState(), "Spin");
  EXPECT_TRUE(spin->unscaledTime);
}

}  // namespace
}  // namespace eng
