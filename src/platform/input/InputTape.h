#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace eng {

// One frame as the input system saw it: its unscaled length, its physics steps, its wall-clock
// reading and the device events it applied, in order.
struct TapeFrame {
  double length = 0;
  int steps = 0;
  double realTime = 0;
  std::vector<Input::Event> events;
};

// The input stream of a run, frame by frame: what Input::Record writes and Input::Play reads.
class InputTape {
 public:
  std::vector<TapeFrame> frames;

  // Compact JSON: one array per frame, [length, steps, realTime, events...].
  nlohmann::json ToJson() const;
  // False with a message naming the frame when the data is not a tape; `out` is then left empty.
  static bool FromJson(const nlohmann::json& data, InputTape& out, std::string& error);
};

}  // namespace eng
