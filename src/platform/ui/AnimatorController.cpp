/*
 * Parses and looks up the named clips that animators play, keeping each content file's controller
 * in a cache for the life of the program. Get feeds Parse, and the shared result is const, so
 * animators can use it together.
 */
#include "platform/ui/AnimatorController.h"

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"

namespace eng {

const AnimationClip* AnimatorController::Find(const std::string& state) const {
  auto it = states.find(state);
  // The pointer leads into the map and is good only while this controller lives.
  return it == states.end() ? nullptr : &it->second;
}

std::shared_ptr<const AnimatorController> AnimatorController::Get(const std::string& contentPath) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  auto& kept = cache[contentPath];
  // If parsing throws, the slot stays empty and the next Get tries again.
  if (!kept) kept = std::make_shared<AnimatorController>(Parse(Content::Json(contentPath), contentPath));
  return kept;
}

AnimatorController AnimatorController::Parse(const nlohmann::json& data, const std::string& file) {
  if (!data.is_object()) throw ContentError(file, "", "an object with \"states\"");
  for (auto& [key, value] : data.items())
    if (key != "states" && key != "default") throw ContentError(file, key, "no such field here");
  if (!data.contains("states") || !data["states"].is_object())
    throw ContentError(file, "states", "an object of named states");
  AnimatorController c;
  for (auto& [name, state] : data["states"].items())
    c.states.emplace(name, AnimationClip::Parse(state, name, file, "states." + name));
  // Read after the states, since the default must name one of them.
  if (data.contains("default")) {
    if (!data["default"].is_string() || !c.Find(data["default"].get<std::string>()))
      throw ContentError(file, "default", "the name of one of the states");
    c.defaultState = data["default"].get<std::string>();
  }
  return c;
}

}  // namespace eng
