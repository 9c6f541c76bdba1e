#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/AnimationTrack.h"

namespace eng {

// One state of an animator: tracks over a duration, played once or looping, with named events.
//   { "duration": 0.5, "loop": false,
//     "tracks": [ { "target": "Content", "property": "scale", "ease": "quadOut",
//                   "keys": [[0, [0, 0]], [0.25, [1.1, 1.1]], [0.35, [1, 1]]] } ],
//     "events": [ { "time": 0.35, "name": "shown" } ] }
// Properties and their values: position and scale [x, y] (local), rotation (degrees), color (a
// colour), alpha (0..1), active (true/false). Colour and alpha go to the target's UI graphics and sprites.
// The duration defaults to the last key's time.
struct AnimationClip {
  struct Event {
    float time = 0;
    std::string name;
  };

  std::string name;
  float duration = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<Event> events;

  // Throws ContentError naming file and the place inside it.
  static AnimationClip Parse(const nlohmann::json& data, const std::string& name, const std::string& file,
                             const std::string& where);
};

}  // namespace eng
