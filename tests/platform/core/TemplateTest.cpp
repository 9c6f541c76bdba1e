/*
 * Builds object trees from JSON and checks the objects, fields and references that come out, and
 * that bad input throws a ContentError without leaving objects in the engine. Fighter() supplies
 * the base document, which tests use as it is or alter with JSON patches, and Limb is the
 * component whose fields get filled. The first fixture registers Limb and owns the engine that
 * builds put their objects in, though it is not passed to them. The second also points Content at
 * a temporary directory, so templates can be written there and instantiated by file name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/ObjectTemplate.h"

namespace eng {
namespace {

struct Limb : Component {
  float speed = 1;
  Vec2 offset;
  Color tint;
  Ref<GameObject> partner;
  Ref<Limb> other;
  bool referencesReadyAtCreation = false;
  // Each read writes into a member that already holds its default, so a key left out keeps it: the
  // Limb on Tete has no speed and stays at 1. A key that is not read here, such as "sped", makes
  // the build fail as an unknown field.
  void Load(FieldReader& r) override {
    r.Read("speed", speed);
    r.Read("offset", offset);
    r.Read("tint", tint);
    r.ReadObject("partner", partner);
    r.ReadComponent("other", other);
  }
  // With a partner set, the flag is true only if that object already has its Limb when this hook
  // runs. Without a partner it is true at once and proves nothing, so the test looks at Corps,
  // which has one.
  void OnCreated() override {
    referencesReadyAtCreation = !partner || static_cast<bool>(partner->GetComponent<Limb>());
  }
};

nlohmann::json Fighter() {
  // Corps comes before Tete but refers to it twice, so neither reference can be resolved while
  // Corps is being read for the first time. "../Tete" goes up through the parent, and "/Tete"
  // starts at the root of the built tree, here Perso.
  return nlohmann::json::parse(R"({
    "name": "Perso", "layer": 8, "position": [1, 2],
    "children": [
      { "name": "Corps", "tag": "membre",
        "components": [ { "type": "Limb", "speed": 4.5, "offset": [0, 1], "tint": "#FF000080",
                          "partner": "../Tete", "other": "/Tete" } ] },
      { "name": "Tete", "tag": "tete", "components": [ { "type": "Limb" } ] }
    ] })");
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { ComponentRegistry::Global().Add<Limb>("Limb"); }
  Engine engine;
};

TEST_F(TemplateTest, BuildsTreeFieldsAndResolvesReferencesBeforeCreation) {
  GameObject* root = ObjectTemplate::Build(Fighter(), "fighter.json", nullptr);
  auto* body = root->FindChild("Corps")->GetComponent<Limb>();
  EXPECT_EQ(root->layer(), 8);
  EXPECT_FLOAT_EQ(body->speed, 4.5f);
  EXPECT_EQ(body->offset, Vec2(0, 1));
  // The last two hex digits of the tint are the alpha: 80 is 128, giving about 0.502.
  EXPECT_NEAR(body->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(body->partner.get(), root->FindChild("Tete"));
  EXPECT_EQ(body->other.get(), root->FindChild("Tete")->GetComponent<Limb>());
  EXPECT_TRUE(body->referencesReadyAtCreation);
  // Corps has no position of its own, so it sits where its parent was placed.
  EXPECT_EQ(root->FindChild("Corps")->transform().Position(), Vec2(1, 2));
}

// Names up to 16 bytes are told apart by length and their first and last eight bytes; longer ones
// sharing both must still be compared whole.
TEST(FieldTableTest, FindsEachNameAndNothingElse) {
  // The lengths 1, 5, 8, 16 and 17 fall on and around the eight and sixteen byte limits. The two
  // names of 17 bytes differ only in the ninth, which neither the first eight nor the last eight
  // bytes cover.
  nlohmann::json fields = {{"a", 1},
                           {"speed", 2},
                           {"eightchr", 3},
                           {"sixteen-letters!", 4},
                           {"abcdefghijklmnopq", 5},
                           {"abcdefghXjklmnopq", 6}};
  FieldTable table(fields);
  struct Case {
    std::string_view name;
    int value;  // 0: not found
  };
  // The misses are near misses: one more change to the ninth byte, a prefix and an extension of
  // "speed", and a different sixteenth byte. The "a" followed by a zero byte has length 2, so it
  // must not match "a" even if short names are padded with zeros.
  const Case cases[] = {{"a", 1},
                        {"speed", 2},
                        {"eightchr", 3},
                        {"sixteen-letters!", 4},
                        {"abcdefghijklmnopq", 5},
                        {"abcdefghXjklmnopq", 6},
                        {"abcdefghYjklmnopq", 0},
                        {"", 0},
                        {"b", 0},
                        {"spee", 0},
                        {"speedy", 0},
                        {std::string_view("a\0", 2), 0},
                        {"sixteen-letters?", 0}};
  for (const Case& c : cases) {
    // A missing entry yields null. For names that should be found, null is turned into 0, which no
    // entry holds, so a wrong miss fails the comparison instead of dereferencing null.
    const nlohmann::json* found = table.Find(c.name);
    if (c.value == 0)
      EXPECT_EQ(found, nullptr) << c.name;
    else
      EXPECT_EQ(found ? found->get<int>() : 0, c.value) << c.name;
  }
}

// A content file's template is read once and kept: later builds must give the same objects and
// fields, and bad content must fail on every build, not only the first.
class ContentTemplateTest : public TemplateTest {
 protected:
  // The process id in the directory name keeps test processes running side by side from
  // overwriting each other's files.
  void SetUp() override {
    TemplateTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("skirmora-templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    try {
      previous_ = Content::Root();
    } catch (const ContentError&) {
      // none found: an empty root searches again afterwards
    }
    Content::SetRoot(dir_);
  }
  // The old root goes back before the directory is deleted, so Content is not left pointing at a
  // path that is gone.
  void TearDown() override {
    Content::SetRoot(previous_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const nlohmann::json& data) { std::ofstream(dir_ / name) << data.dump(); }
  std::filesystem::path dir_, previous_;
};

TEST_F(ContentTemplateTest, LaterBuildsOfAFileMatchTheFirst) {
  nlohmann::json fighter = Fighter();
  // A child that starts from another file, renamed and moved.
  fighter["children"].push_back({{"template", "hand.json"}, {"name", "Main"}, {"position", {3, 0}}});
  Write("fighter.json", fighter);
  // This file sets the tag and rotation but no position. The child entry above replaces the name
  // and adds the position, so the built hand must show values from both.
  Write("hand.json", nlohmann::json::parse(R"({ "name": "Hand", "tag": "arme", "rotation": 90,
      "components": [ { "type": "Limb", "speed": 2 } ],
      "children": [ { "name": "Finger", "components": [ { "type": "Limb", "speed": 3 } ] } ] })"));
  // The first pass reads the files, the second uses what was kept from them; the same checks run
  // on both.
  for (int build = 0; build < 2; ++build) {
    GameObject* root = ObjectTemplate::Instantiate("fighter.json");
    GameObject* hand = root->FindChild("Main");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->tag(), "arme");
    EXPECT_FLOAT_EQ(hand->transform().localRotation(), 90);
    EXPECT_EQ(hand->transform().localPosition(), Vec2(3, 0));
    EXPECT_FLOAT_EQ(hand->GetComponent<Limb>()->speed, 2);
    EXPECT_FLOAT_EQ(hand->FindChild("Finger")->GetComponent<Limb>()->speed, 3);
    auto* body = root->FindChild("Corps")->GetComponent<Limb>();
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(root->FindChild("Corps")->tag(), "membre");
    EXPECT_FLOAT_EQ(body->speed, 4.5f);
    EXPECT_EQ(body->offset, Vec2(0, 1));
    // The expected Limb is looked up in the tree just built, so a reference carried over from the
    // first pass would fail here.
    EXPECT_EQ(body->other.get(), root->FindChild("Tete")->GetComponent<Limb>());
    EXPECT_FLOAT_EQ(root->FindChild("Tete")->GetComponent<Limb>()->speed, 1);  // left at its default
    EXPECT_EQ(root->FindChild("Corps")->transform().Position(), Vec2(1, 2));
    engine.Destroy(root);
  }
}

TEST_F(ContentTemplateTest, BadContentFailsOnEveryBuild) {
  // In turn: a field Limb does not read, a string where a number belongs, and a coordinate that is
  // valid JSON and fits a float but is still refused for its size.
  const char* patches[] = {
      R"([{"op":"add","path":"/children/0/components/0/sped","value":1}])",
      R"([{"op":"replace","path":"/children/0/components/0/speed","value":"fast"}])",
      R"([{"op":"replace","path":"/position","value":[1, 1e30]}])",
  };
  for (const char* patch : patches) {
    // Each patch is applied to a fresh Fighter(), so a case holds one fault only.
    Write("bad.json", Fighter().patch(nlohmann::json::parse(patch)));
    Content::SetRoot(dir_);  // forgets the last case's file
    for (int build = 0; build < 2; ++build) {
      EXPECT_THROW(ObjectTemplate::Instantiate("bad.json"), ContentError) << patch << " build " << build;
      EXPECT_EQ(engine.FindIncludingInactive("Perso"), nullptr) << patch;
    }
  }
}

TEST_F(TemplateTest, BadContentNamesFileAndPlaceAndLeavesNothingBehind) {
  struct Case {
    const char* patch;
    const char* mentions;
  };
  // The second member is a piece of text the message must contain: the JSON path of the fault, the
  // offending value or the kind of error. Layer 40 is refused, while the unpatched 8 builds.
  const Case cases[] = {
      {R"([{"op":"replace","path":"/children/0/components/0/speed","value":"fast"}])",
       "$.children[0].components[0].speed"},
      {R"([{"op":"add","path":"/children/0/components/0/sped","value":1}])", "unknown field"},
      {R"([{"op":"replace","path":"/children/0/components/0/type","value":"Nope"}])", "Nope"},
      {R"([{"op":"replace","path":"/children/0/components/0/partner","value":"../Missing"}])", "../Missing"},
      {R"([{"op":"replace","path":"/layer","value":40}])", "fighter.json: $.layer:"},
      {R"([{"op":"add","path":"/colour","value":1}])", "unknown object field"},
  };
  for (const Case& c : cases) {
    nlohmann::json data = Fighter().patch(nlohmann::json::parse(c.patch));
    // The exception is caught by hand because its text is examined; ADD_FAILURE covers the case
    // where nothing is thrown, which would otherwise pass unnoticed.
    try {
      ObjectTemplate::Build(data, "fighter.json", nullptr);
      ADD_FAILURE() << "accepted " << c.patch;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("fighter.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.FindIncludingInactive("Perso"), nullptr) << c.patch;
  }
}

}  // namespace
}  // namespace eng
