#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace eng {

class Input;

// Turns SDL's events into Input events: mouse (touch 0) and fingers, keys, game controllers with
// hot-plug, and the window's close and minimise. Positions arrive already in the renderer's logical
// (letterboxed) coordinates, which SDL converts for us.
class SdlEventPump {
 public:
  SdlEventPump();
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  // True for a name Input knows a key by: SDL's key names in any case, and "back".
  static bool IsKeyName(const std::string& name);

  void Pump(Input& input);
  // Stick positions are read from the controllers, not from events.
  void ReadSticks(Input& input);

 private:
  int TouchId(int64_t finger);
  void Connect(Input& input, int deviceIndex);
  void Disconnect(Input& input, int32_t instance);
  int SlotOf(int32_t instance) const;

  std::map<int64_t, int> fingers_;
  void* controllers_[4] = {};  // SDL_GameController*, by pad slot
  int32_t instances_[4] = {-1, -1, -1, -1};
  bool mouseDown_ = false;
  bool paused_ = false;
};

}  // namespace eng
