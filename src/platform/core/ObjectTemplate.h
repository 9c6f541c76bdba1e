#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Vec2.h"

namespace eng {

class GameObject;

// Builds objects from template data:
//   { "name": "Perso", "tag": "membre", "layer": 8, "active": true,
//     "position": [x, y], "rotation": degrees, "scale": [sx, sy],
//     "template": "other/template.json",          (optional: start from another template)
//     "components": [ { "type": "ClassName", ...fields } ],
//     "children": [ ...more objects ] }
// Every object and field exists before any component's OnCreated runs.
class ObjectTemplate {
 public:
  // From a content file (cached); throws ContentError on bad data.
  static GameObject* Instantiate(const std::string& contentPath, GameObject* parent = nullptr);
  static GameObject* Instantiate(const std::string& contentPath, Vec2 position, float rotation = 0,
                                 GameObject* parent = nullptr);
  // From data already in memory; sourceName names it in error messages.
  static GameObject* Build(const nlohmann::json& data, const std::string& sourceName, GameObject* parent,
                           const Vec2* position = nullptr, float rotation = 0);
};

}  // namespace eng
