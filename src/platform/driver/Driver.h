#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vec2.h"
#include "platform/driver/DriverCommand.h"

namespace eng {

class Button;
class Engine;

// Plays driver commands through the game's own input path: presses and taps are injected touches,
// sticks are touch drags on the joystick objects "Left Joystick" / "Right Joystick" (or, without
// them, the player's desktop gamepad stick), keys are injected keys. Commands run one after another
// from the end of each frame; an action takes the frames it needs (a press: down, up, and one more
// for a scene it loads) and waits count real seconds.
// A failed expectation is reported and the script goes on; a command that cannot be carried out
// (no such object, a button that is not interactable or is covered) ends it. Either way exitCode()
// is then 1. Messages name the script and line.
// Flow tests use the same commands as C++ calls, which step the engine headless until done.
class Driver : public EngineSystem {
 public:
  struct Options {
    std::filesystem::path outputFolder = ".";  // where screenshots go
    bool quitAtEnd = false;                    // quit the engine when the script is over
    // When set, sticks steer through this instead of the input system (a network duel sends this
    // machine's stick to both machines, so nothing may reach the match on one side only).
    std::function<void(Vec2)> stickSink;
  };

  Driver(Engine& engine, Options options);
  static Driver* Get();  // the engine's driver, or null

  // Reads and starts a script; false (and a log line naming file and line) when it does not parse.
  bool LoadScript(const std::filesystem::path& file);
  void Start(std::vector<DriverCommand> commands, std::string file);
  bool finished() const { return next_ >= commands_.size(); }
  // For the end of a run: a script that has not run to its end fails, naming the first line that
  // did not finish.
  void ReportUnfinished();
  int exitCode() const { return failures_.empty() ? 0 : 1; }
  const std::vector<std::string>& failures() const { return failures_; }
  const std::string& lastError() const { return lastError_; }

  // Flow tests: each runs one command to its end by stepping the engine; false when it failed.
  bool Wait(float seconds);
  bool Press(const std::string& object);
  bool Tap(Vec2 canvasPoint);
  bool TapWorld(Vec2 worldPoint);
  bool Stick(bool right, Vec2 direction, float seconds);
  bool Key(const std::string& key);
  bool Screenshot(const std::string& file);
  bool ExpectScene(const std::string& scene);
  bool ExpectActive(const std::string& object);
  bool ExpectText(const std::string& object, const std::string& text);

  void LateFrame() override;

  static constexpr int kTapTouch = 10;
  static constexpr int kLeftStickTouch = 11;
  static constexpr int kRightStickTouch = 12;

 private:
  // Failed goes on with the next command, Fatal ends the script, Stop ends it without a failure.
  enum class Step { Done, Pending, Failed, Fatal, Stop };

  bool RunNow(DriverCommand command);
  Step Execute(const DriverCommand& c);
  Step Fail(const DriverCommand& c, const std::string& message, Step kind);
  Step InjectTap(const DriverCommand& c, Vec2 screen);
  Step RunStick(const DriverCommand& c);
  Step Expect(const DriverCommand& c);

  Engine& engine_;
  Options options_;
  std::vector<DriverCommand> commands_;
  std::string file_;
  size_t next_ = 0;
  int phase_ = 0;
  long long resumeFrame_ = 0;
  double resumeTime_ = 0;
  Vec2 stickTarget_;
  bool stickOnScreen_ = false;
  std::vector<std::string> failures_;
  std::string lastError_;
};

}  // namespace eng
