/*
 * Tests the path from atlas JSON to a sprite that content can name. Parse is tested on inline
 * documents, both for the sprites it builds and for the messages it gives on malformed data. The
 * shipped atlas files are then loaded by name. The last two tests set the two kinds of lookup side
 * by side: Lookup answers null and logs, while Require throws, which is also how a template naming
 * an absent sprite fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/render/Atlas.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

namespace {

using nlohmann::json;

// Returns the ContentError's text, or an empty string if Parse accepts the data. An accepted
// document therefore fails its case below, since no expected text is found in "". Data that is not
// JSON at all raises a different exception, which is not caught here.
std::string ErrorOf(const std::string& data) {
  try {
    Atlas::Parse(json::parse(data), "test", "atlases/test.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Atlas, ReadsShapesIntoSpritesAroundTheirPivot) {
  Atlas atlas = Atlas::Parse(json::parse(R"({"sprites": {
      "box": {"size": [2, 1], "pivot": [0, 0], "shapes": [{"rect": [0, 0, 2, 1], "color": "#FF0000"}]},
      "all": {"size": [1, 1], "shapes": [{"polygon": [[0, 0], [1, 0], [0, 1]]}, {"circle": [0.5, 0.5], "radius": 0.2},
                                         {"line": [[0, 0], [1, 1]], "width": 0.1, "round": true}]}}})"),
                             "test", "atlases/test.json");
  const Sprite* box = atlas.Find("box");
  // Fatal, because the lines below dereference the pointer.
  ASSERT_TRUE(box);
  EXPECT_EQ(box->path(), "test/box");
  // The box is measured from the pivot: with pivot (0, 0) a 2 x 1 sprite runs from (0, 0) to (2,
  // 1). The sprite without a pivot runs half a unit to either side.
  EXPECT_EQ(box->boxMin(), (Vec2{0, 0}));
  EXPECT_EQ(box->boxMax(), (Vec2{2, 1}));
  EXPECT_EQ(box->mesh.vertices[0].color, (Color{1, 0, 0, 1}));
  const Sprite* all = atlas.Find("all");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->boxMin(), (Vec2{-0.5f, -0.5f}));  // centred by default
  // Three shapes of one triangle each would give just 9 indices; the circle and the round-ended
  // line need more than that.
  EXPECT_GT(all->mesh.indices.size(), 3u * 3);
}

TEST(Atlas, MalformedDataNamesTheFileTheSpriteAndTheProblem) {
  // Each pair holds a document and a piece of text its error must contain. The text includes the
  // path down to the faulty key, so an error about the wrong sprite or shape does not pass. The
  // misspelt key in the last case must be reported even though a valid "shapes" list stands beside
  // it.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"sprite": {}})", "atlases/test.json: an object with \"sprites\""},
      {R"({"sprites": {"a": {"shapes": [{"circle": [0, 0], "radius": 1}]}}})", "sprites.a.size"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": []}}})", "sprites.a.shapes: a non-empty list"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"circle": [0, 0]}]}}})", "sprites.a.shapes[0].radius"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"circle": [0, 0], "radius": 1, "rect": [0, 0, 1, 1]}]}}})",
       "sprites.a.shapes[0]: exactly one of"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"polygon": [[0, 0], [1, 1]]}]}}})",
       "sprites.a.shapes[0].polygon: at least 3 points"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "color": "red"}]}}})",
       "sprites.a.shapes[0].color"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"line": [[0, 0], [1, 1]]}]}}})", "sprites.a.shapes[0].width"},
      {R"({"sprites": {"a": {"size": [1, 1], "sahpes": [], "shapes": [{"rect": [0, 0, 1, 1]}]}}})", "sprites.a.sahpes"},
  };
  for (auto [data, expected] : cases) {
    std::string error = ErrorOf(data);
    EXPECT_NE(error.find(expected), std::string::npos) << data << "\n  gave: " << error;
  }
}

TEST(Atlas, EveryShippedAtlasLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Content::PathOf("atlases"))) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    // Caught per file, so one broken atlas does not hide problems in the others.
    try {
      EXPECT_FALSE(Atlas::Get(name).sprites().empty()) << name;
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
    ++count;
  }
  // Without this, a folder with no atlases in it would pass without testing anything.
  EXPECT_GT(count, 0);
}

TEST(Atlas, LookupsAtRunTimeAnswerNullWithALogLine) {
  std::string logged;
  // The sink refers to the local string, so the previous sink has to be put back before this test
  // returns. The checks in between are EXPECTs, which do not return early.
  auto old = Log::SetSink([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
  EXPECT_TRUE(Atlas::Lookup("basic/square"));
  EXPECT_FALSE(Atlas::Lookup("basic/no_such_icon"));
  EXPECT_FALSE(Atlas::Lookup("no_such_atlas/x"));
  // A name that leaves the atlas folder and one without a slash are also answered with null rather
  // than an exception.
  EXPECT_FALSE(Atlas::Lookup("../secrets/x"));
  EXPECT_FALSE(Atlas::Lookup("no-slash"));
  Log::SetSink(old);
  EXPECT_NE(logged.find("no_such_icon"), std::string::npos) << logged;
  EXPECT_NE(logged.find("no_such_atlas"), std::string::npos) << logged;
}

TEST(Atlas, ContentNamingAMissingSpriteFailsWithBothFiles) {
  EXPECT_THROW(Atlas::Require("basic/nope"), ContentError);
  Engine engine;
  // Build can only create a SpriteRenderer once the render components are registered.
  RegisterRenderComponents();
  json good = json::parse(R"({"name": "a", "components": [{"type": "SpriteRenderer", "sprite": "basic/circle",
                              "color": "#00FF00", "flipX": true, "sortingOrder": 3}]})");
  GameObject* o = ObjectTemplate::Build(good, "arena.json", nullptr);
  auto* sr = o->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite);
  EXPECT_EQ(sr->sprite->name, "circle");
  EXPECT_TRUE(sr->flipX);
  EXPECT_EQ(sr->sortingOrder, 3);
  json bad = json::parse(R"({"name": "b", "components": [{"type": "SpriteRenderer", "sprite": "basic/circel"}]})");
  try {
    ObjectTemplate::Build(bad, "arena.json", nullptr);
    // Fatal, and reached only if Build did not throw.
    FAIL() << "a missing sprite was accepted";
  } catch (const ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("arena.json"), std::string::npos) << what;
    // The message must name the atlas searched as well as the template that asked, since the
    // typing error may be in either.
    EXPECT_NE(what.find("atlases/basic.json"), std::string::npos) << what;
    EXPECT_NE(what.find("circel"), std::string::npos) << what;
  }
}

}  // namespace eng
