/*
 * Loads a weapon template as JSON, damages it through a callback and checks that building it
 * throws a ContentError with the right text. A test can pick the node to damage with Component and
 * Child, which return references into the document so that edits reach the build.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"

// Tables of weapon templates spoiled one way each: every one must be refused with a content error
// naming its file and what was expected.
namespace broken {

struct Case {
  const char* file;
  std::function<void(nlohmann::json&)> spoil;
  const char* message;
};

// Takes the first component of that type; a missing one throws, so a mistyped name cannot pass as
// a refusal.
inline nlohmann::json& Component(nlohmann::json& node, const std::string& type) {
  for (auto& c : node["components"])
    if (c["type"] == type) return c;
  throw std::runtime_error("no " + type);
}

inline nlohmann::json& Child(nlohmann::json& node, const std::string& name) {
  for (auto& c : node["children"])
    if (c.value("name", "") == name) return c;
  throw std::runtime_error("no " + name);
}

inline void ExpectRefused(eng::Engine& engine, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A copy per case: the damage done to one must not reach the next.
    nlohmann::json data = eng::Content::Json(c.file);
    c.spoil(data);
    try {
      eng::Engine::BuildBatch batch(engine);
      eng::ObjectTemplate::Build(data, c.file, nullptr);
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.file), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

}  // namespace broken
