#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/AnimationClip.h"

namespace eng {

// Named states of an animator, from content/ui/animations/*.json or inline in a template:
//   { "default": "Idle", "states": { "Idle": { ...AnimationClip... }, ... } }
class AnimatorController {
 public:
  std::map<std::string, AnimationClip> states;
  std::string defaultState;  // played when the animator starts; may be empty

  const AnimationClip* Find(const std::string& state) const;

  // Loads and caches a content file; throws ContentError.
  static std::shared_ptr<const AnimatorController> Get(const std::string& contentPath);
  static AnimatorController Parse(const nlohmann::json& data, const std::string& file);
};

}  // namespace eng
