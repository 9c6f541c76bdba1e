#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vec2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;     // the mouse is touch 0; fingers get their own ids
  Vec2 position;  // screen pixels, origin top-left, y down
  TouchPhase phase = TouchPhase::Began;
};

class SdlEventPump;
class InputTape;
struct TapeFrame;

// Frame snapshot of the devices, filled by the platform event pump and by injection (the scripted
// driver and tests use the same path). Key names are SDL key names in lower case ("a", "space",
// "escape", "left", "f11"); "back" is the back key (Escape, or a phone's back button).
// Touch positions are in the game's output pixels (the letterboxed 16:9 area). A touch shows Began
// in the frame it starts, then Moved or Stationary, and Ended in one last frame. A press and release
// within one frame are never lost: the release shows in the next frame.
class Input : public EngineSystem {
 public:
  static constexpr int kMaxPads = 4;
  static constexpr float kDeadZone = 0.2f;

  // One change of a device as the frame applies it; a stick event carries the stick ("0", "1") in name.
  struct Event {
    enum class Kind { Touch, Key, PadButton, PadStick, PadConnected } kind;
    int id = 0;  // touch id or pad
    Vec2 position{};
    TouchPhase phase = TouchPhase::Began;
    std::string name{};  // key or button
    bool down = false;
  };

  // Injection only: no devices (headless runs and tests).
  Input();
  // Windowed: also the SDL event pump (touches, mouse, keys, gamepads, window close and minimise).
  explicit Input(bool headless);
  // An input of its own, not the engine's (Get() stays as it was): a network duel keeps this
  // machine's devices in one while the match sees only the sticks both machines agreed on.
  struct Detached {};
  explicit Input(Detached);
  ~Input() override;
  static Input* Get();  // the engine's input system, or null when none was added

  const std::vector<Touch>& touches() const { return touches_; }
  bool KeyHeld(const std::string& key) const;
  bool KeyPressed(const std::string& key) const;   // went down this frame
  bool KeyReleased(const std::string& key) const;  // went up this frame
  bool BackPressed() const { return KeyPressed("back"); }
  // Sticks of connected gamepads (index 0 and 1), dead zone applied; zero when none.
  // Stick 0 is the left stick, 1 the right; up is +y, as in the world.
  Vec2 GamepadStick(int pad, int stick) const;
  // Buttons by SDL's names: "a", "b", "x", "y", "start", "back", "leftshoulder", "dpup", ...
  bool GamepadButtonPressed(int pad, const std::string& button) const;
  bool GamepadButtonHeld(int pad, const std::string& button) const;
  bool GamepadConnected(int pad) const;
  int GamepadCount() const;

  // Injection, applied at the next Input() of the frame.
  void InjectTouch(int id, Vec2 screenPosition, TouchPhase phase);
  void InjectKey(const std::string& key, bool down);
  // An injected pad counts as connected from then on; its stick is taken as given (unit disc).
  void InjectGamepadStick(int pad, int stick, Vec2 value);
  void InjectGamepadButton(int pad, const std::string& button, bool down);

  // From the next frame on, every frame's timing and the events it applied go onto the tape (null
  // stops), so a replay can feed the simulation exactly what it consumed.
  void Record(InputTape* tape);
  // From the next frame on, each frame applies the tape's next frame instead of the devices and
  // injection; the window's close still quits. Null stops.
  void Play(const InputTape* tape);
  // Frames of the tape played so far.
  size_t playedFrames() const { return played_; }

  // From now on the devices (keys, touches, pads) feed `devices` instead of this input, which then
  // sees only what is injected; the window's close still quits. Null gives them back.
  void DivertDevices(Input* devices);
  // Reads the devices into the diverted input as a frame would, so it stays current (and the
  // window answers) between frames.
  void PollDiverted();

  void PollInput() override;

 private:
  friend class SdlEventPump;

  struct Pad {
    bool connected = false;
    Vec2 sticks[2];
    std::set<std::string> held, pressed;
  };

  void Queue(Event e) { queue_.push_back(std::move(e)); }
  void BeginFrame();
  // False when the event must wait for the next frame (a second change of the same key or touch).
  bool Apply(const Event& e);
  bool ApplyTouch(const Event& e);
  bool ApplyKey(const std::string& key, bool down);
  bool ApplyPadButton(const Event& e);
  // The sticks that moved since the last recorded frame, as stick events.
  void RecordSticks(TapeFrame& frame);

  std::vector<Touch> touches_;
  std::set<std::string> held_, pressed_, released_;
  std::vector<Event> queue_;
  Pad pads_[kMaxPads];
  std::set<std::string> changedThisFrame_;  // "k:name", "t:id", "p:pad:name"
  std::unique_ptr<SdlEventPump> pump_;
  InputTape* recording_ = nullptr;
  const InputTape* playing_ = nullptr;
  Input* diverted_ = nullptr;
  size_t played_ = 0;
  Vec2 recordedSticks_[kMaxPads][2];
};

}  // namespace eng
