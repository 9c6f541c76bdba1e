/*
 * Works through a list of commands from the end of each frame, turning them into injected input,
 * checks and screenshots. LateFrame executes the command at next_ until one is Pending; phase_
 * together with resumeFrame_ or resumeTime_ then holds how far that command has got. These fields
 * are shared by the commands, so phase_ must be back at 0 before the next one starts. Errors found
 * while executing go through Fail, whose return value decides whether the script goes on. Calls
 * from code take the same path, with RunNow stepping the frames itself.
 */
#include "platform/driver/Driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/driver/DriverScript.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace eng {

namespace {

// The frames a press or key takes: down, up, then one for what it set off (a scene load happens
// at the end of the frame that asked for it).
constexpr int kActionFrames = 3;
// Slack for comparing clock sums with a deadline. The seconds are floats: 0.1f widened to double
// is about 0.1000000015, so a clock that advanced by exactly 0.1 would miss the deadline and the
// wait would cost one more frame.
constexpr double kTimeEpsilon = 1e-6;

DriverCommand Command(DriverCommand::Kind kind, std::string name, Vec2 point = {}, float seconds = 0) {
  DriverCommand c;
  c.kind = kind;
  c.name = std::move(name);
  c.point = point;
  c.seconds = seconds;
  return c;
}

// The name alone cannot tell: a symlinked folder (or file) inside the output folder may point
// anywhere, so the real paths are compared.
bool InsideOutputFolder(const std::filesystem::path& root, const std::filesystem::path& file) {
  // weakly_canonical resolves the part of a path that exists and keeps the rest, so the file need
  // not be there yet. A path that cannot be resolved counts as outside.
  std::error_code error;
  std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, error);
  if (error) return false;
  std::filesystem::path realFile = std::filesystem::weakly_canonical(file, error);
  if (error) return false;
  // Compares whole path parts, not characters: with the root /out, the file /out2/a.png differs at
  // the second part and is refused, though its text starts with "/out".
  auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
  // weakly_canonical may end the root with an empty part for a trailing slash.
  return rootEnd == realRoot.end() || (std::next(rootEnd) == realRoot.end() && rootEnd->empty());
}

std::string Describe(const GameObject* o) {
  return o ? "'" + o->name() + "'" : "nothing";
}

}  // namespace

Driver::Driver(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {}

Driver* Driver::Get() {
  return Engine::Get().GetSystem<Driver>();
}

// When parsing fails, a script already under way keeps its commands and its place, but the error
// still enters failures_, so exitCode() becomes 1.
bool Driver::LoadScript(const std::filesystem::path& file) {
  DriverScript::Result script = DriverScript::Load(file);
  if (!script.ok()) {
    Log::Error("{}", script.error);
    failures_.push_back(script.error);
    lastError_ = script.error;
    return false;
  }
  Start(std::move(script.commands), file.string());
  return true;
}

// Replaces whatever was running and begins at the first command. Failures gathered earlier are
// kept, so they still count towards exitCode().
void Driver::Start(std::vector<DriverCommand> commands, std::string file) {
  commands_ = std::move(commands);
  file_ = std::move(file);
  next_ = 0;
  phase_ = 0;
  // An empty list is finished from the start, so LateFrame would return at its first check and
  // never reach its own Quit.
  if (commands_.empty() && options_.quitAtEnd) engine_.Quit();
}

void Driver::LateFrame() {
  // Without this check a finished script would ask the engine to quit again in every later frame.
  if (finished()) return;
  // Several commands can finish in one frame: two passing expectations and the press after them
  // all start in the same call. Only Pending leaves the loop early, with phase_ and next_
  // untouched so that the next frame resumes the same command.
  while (!finished()) {
    Step step = Execute(commands_[next_]);
    if (step == Step::Pending) return;
    phase_ = 0;
    // Done and Failed both move on by one. Fatal and Stop jump to the end of the list, which makes
    // finished() true.
    next_ = step == Step::Fatal || step == Step::Stop ? commands_.size() : next_ + 1;
  }
  if (options_.quitAtEnd) engine_.Quit();
}

void Driver::ReportUnfinished() {
  if (finished()) return;
  Fail(commands_[next_], "the run ended before this line had run to its end", Step::Fatal);
  // Moved to the end only after Fail has read the command, so that a second call finds the script
  // finished and adds no second failure.
  next_ = commands_.size();
}

// Logs and records the message, then hands kind back so that callers can report and return in one
// statement. With a file name and a line the message reads like "flow.txt:12: no object 'Play'";
// without either it stands alone.
Driver::Step Driver::Fail(const DriverCommand& c, const std::string& message, Step kind) {
  std::string line = file_.empty() || c.line == 0 ? message : file_ + ":" + std::to_string(c.line) + ": " + message;
  Log::Error("{}", line);
  failures_.push_back(line);
  lastError_ = line;
  return kind;
}

Driver::Step Driver::InjectTap(const DriverCommand& c, Vec2 screen) {
  Input* input = Input::Get();
  if (!input) return Fail(c, "there is no input system to tap with", Step::Fatal);
  input->InjectTouch(kTapTouch, screen, TouchPhase::Began);
  input->InjectTouch(kTapTouch, screen, TouchPhase::Ended);  // shows one frame after the press
  // A tap injected in frame 100 is done at the end of frame 103, and the next command starts in
  // that same call.
  resumeFrame_ = engine_.time.frameCount + kActionFrames;
  phase_ = 1;
  return Step::Pending;
}

Driver::Step Driver::Execute(const DriverCommand& c) {
  using K = DriverCommand::Kind;
  const Time& time = engine_.time;
  // An action already injected only waits here. Running its case again would inject it twice, or
  // fail because the press has since hidden its button or loaded another scene.
  if (phase_ == 1 && (c.kind == K::Press || c.kind == K::Tap || c.kind == K::TapWorld || c.kind == K::Key))
    return time.frameCount >= resumeFrame_ ? Step::Done : Step::Pending;
  switch (c.kind) {
    case K::Wait:
      // Real seconds: a script waiting on a paused game (time scale 0) must not wait forever.
      if (phase_ == 0) {
        resumeTime_ = time.unscaledTime + c.seconds;
        phase_ = 1;
      }
      return time.unscaledTime + kTimeEpsilon >= resumeTime_ ? Step::Done : Step::Pending;
    case K::WaitFor:
      // Until the object is active, for at most the seconds given (real seconds, as wait): a flow
      // waits for what it needs instead of guessing how long the physics takes to get there.
      if (phase_ == 0) {
        resumeTime_ = time.unscaledTime + c.seconds;
        phase_ = 1;
      }
      // Looked up before the deadline is tested, so an object that turns up in the last frame
      // still counts, and 0 seconds means a single look.
      if (engine_.Find(c.name)) return Step::Done;
      if (time.unscaledTime + kTimeEpsilon < resumeTime_) return Step::Pending;
      return Fail(c, fmt::format("'{}' did not become active within {} s", c.name, c.seconds), Step::Failed);
    case K::Press: {
      GameObject* o = engine_.Find(c.name);
      if (!o)
        return Fail(
            c, engine_.FindIncludingInactive(c.name) ? "'" + c.name + "' is not active" : "no object '" + c.name + "'",
            Step::Fatal);
      Button* button = o->GetComponent<Button>();
      if (!button) return Fail(c, "'" + c.name + "' has no button", Step::Fatal);
      if (!button->interactable || !button->isActiveAndEnabled())
        return Fail(c, "button '" + c.name + "' is not interactable", Step::Fatal);
      UiRect* rect = o->GetComponent<UiRect>();
      std::optional<Vec2> centre = rect ? rect->ScreenCenter() : std::nullopt;
      if (!centre) return Fail(c, "button '" + c.name + "' is not on a canvas", Step::Fatal);
      // The touch goes to a point on the screen, not to the button itself, so the hit test at its
      // centre has to lead to this button. The raycast after it only names what is in the way.
      if (EventSystem::HandlerAt(*centre) != button) {
        UiGraphic* hit = EventSystem::Raycast(*centre);
        return Fail(c, "button '" + c.name + "' is covered by " + Describe(hit ? &hit->gameObject() : nullptr),
                    Step::Fatal);
      }
      return InjectTap(c, *centre);
    }
    case K::Tap: {
      std::vector<Canvas*> canvases = Canvas::FrontToBack();
      if (canvases.empty()) return Fail(c, "there is no canvas to tap on", Step::Fatal);
      // The point is in the units of the front canvas, which is laid out for the current output
      // size before its mapping is used.
      canvases.front()->Layout(Camera::OutputSize());
      return InjectTap(c, canvases.front()->CanvasToScreen(c.point));
    }
    case K::TapWorld: {
      Camera* camera = Camera::Main();
      if (!camera) return Fail(c, "there is no camera to tap the world through", Step::Fatal);
      return InjectTap(c, camera->WorldToScreen(c.point));
    }
    case K::Stick:
      return RunStick(c);
    case K::Key: {
      Input* input = Input::Get();
      if (!input) return Fail(c, "there is no input system to press keys with", Step::Fatal);
      input->InjectKey(c.name, true);
      input->InjectKey(c.name, false);  // a second change of a key waits for the next frame
      resumeFrame_ = time.frameCount + kActionFrames;
      phase_ = 1;
      return Step::Pending;
    }
    case K::Screenshot: {
      RenderSystem* render = RenderSystem::Get();
      if (!render) return Fail(c, "there is no render system to take a screenshot", Step::Fatal);
      if (!DriverScript::SafeScreenshotPath(c.name))
        return Fail(c, std::string(DriverScript::kScreenshotRule) + ", not '" + c.name + "'", Step::Fatal);
      std::filesystem::path file = options_.outputFolder / c.name;
      // Tested before create_directories, so a refused path leaves no new folder behind.
      if (!InsideOutputFolder(options_.outputFolder, file))
        return Fail(c, "the screenshot '" + c.name + "' would be written outside " + options_.outputFolder.string(),
                    Step::Fatal);
      std::error_code error;
      std::filesystem::create_directories(file.parent_path(), error);
      render->RequestScreenshot(file);  // written when this frame is drawn
      return Step::Done;
    }
    case K::ExpectScene:
    case K::ExpectActive:
    case K::ExpectText:
      return Expect(c);
    case K::Quit:
      engine_.Quit();
      // Stop keeps LateFrame from running the commands after this one in the same frame.
      return Step::Stop;
  }
  return Step::Done;
}

// Holds a stick for the given time, over several frames. Through the sink it uses phases 0 and 1;
// through the input system phase 0 presses, 1 drags, 2 holds and releases, and 3 lets the release
// take effect. Directions longer than 1 are cut to length 1, so {3, 4} becomes {0.6, 0.8}, while
// {0.5, 0} stays a half push.
Driver::Step Driver::RunStick(const DriverCommand& c) {
  const Time& time = engine_.time;
  if (options_.stickSink) {
    if (phase_ == 0) {
      options_.stickSink(c.point.Length() > 1 ? c.point.Normalized() : c.point);
      resumeTime_ = time.unscaledTime + c.seconds;
      phase_ = 1;
    }
    if (time.unscaledTime + kTimeEpsilon < resumeTime_) return Step::Pending;
    // The sink is called once at the start and once here, so this zero is what ends the push.
    options_.stickSink({0, 0});
    return Step::Done;
  }
  Input* input = Input::Get();
  if (!input) return Fail(c, "there is no input system to steer with", Step::Fatal);
  int touch = c.rightStick ? kRightStickTouch : kLeftStickTouch;
  int pad = c.rightStick ? 1 : 0;
  switch (phase_) {
    case 0: {
      Vec2 direction = c.point.Length() > 1 ? c.point.Normalized() : c.point;
      GameObject* o = engine_.Find(c.rightStick ? "Right Joystick" : "Left Joystick");
      UiRect* rect = o ? o->GetComponent<UiRect>() : nullptr;
      std::optional<Vec2> centre = rect ? rect->ScreenCenter() : std::nullopt;
      // Remembered for phase 2, so that the release goes the way the push came, even if the
      // joystick object is gone by then.
      stickOnScreen_ = centre.has_value();
      if (!stickOnScreen_) {  // no on-screen stick: the player's desktop stick
        input->InjectGamepadStick(pad, 0, direction);
        resumeTime_ = time.unscaledTime + c.seconds;
        // A gamepad stick is at its full direction at once, so the drag of phase 1 is skipped.
        phase_ = 2;
        return Step::Pending;
      }
      // Down on the stick's middle, then over to the edge in the direction asked for.
      stickTarget_ = *rect->LocalToScreen(rect->Frame().At({0.5f + direction.x / 2, 0.5f + direction.y / 2}));
      input->InjectTouch(touch, *centre, TouchPhase::Began);
      resumeFrame_ = time.frameCount + 1;
      phase_ = 1;
      return Step::Pending;
    }
    case 1:
      if (time.frameCount < resumeFrame_) return Step::Pending;
      // The target was worked out in phase 0 as a fraction of the stick's frame: direction {1, 0}
      // gives {1, 0.5}. The hold time counts from this move, not from the press a frame earlier.
      input->InjectTouch(touch, stickTarget_, TouchPhase::Moved);
      resumeTime_ = time.unscaledTime + c.seconds;
      phase_ = 2;
      return Step::Pending;
    case 2:
      if (time.unscaledTime + kTimeEpsilon < resumeTime_) return Step::Pending;
      if (stickOnScreen_)
        input->InjectTouch(touch, stickTarget_, TouchPhase::Ended);
      else
        input->InjectGamepadStick(pad, 0, {0, 0});
      // A release injected in frame 50 is done in frame 52, so the next command does not start on
      // top of it.
      resumeFrame_ = time.frameCount + 2;
      phase_ = 3;
      return Step::Pending;
    default:
      return time.frameCount >= resumeFrame_ ? Step::Done : Step::Pending;
  }
}

// Checks the state at once and never waits. Each mismatch is Failed rather than Fatal, so one run
// can report several.
Driver::Step Driver::Expect(const DriverCommand& c) {
  using K = DriverCommand::Kind;
  if (c.kind == K::ExpectScene) {
    if (engine_.activeSceneName() == c.name) return Step::Done;
    return Fail(c, "expected the scene '" + c.name + "' but it is '" + engine_.activeSceneName() + "'", Step::Failed);
  }
  GameObject* o = engine_.Find(c.name);
  if (c.kind == K::ExpectActive) {
    if (o) return Step::Done;
    return Fail(c,
                engine_.FindIncludingInactive(c.name)
                    ? "expected '" + c.name + "' to be active, but it is not"
                    : "expected '" + c.name + "' to be active, but there is no such object",
                Step::Failed);
  }
  // Unlike ExpectActive, a text may also be read from an inactive object.
  if (!o) o = engine_.FindIncludingInactive(c.name);
  if (!o) return Fail(c, "no object '" + c.name + "' to read a text from", Step::Failed);
  Label* label = o->GetComponent<Label>();
  if (!label) return Fail(c, "'" + c.name + "' has no label", Step::Failed);
  // Either the text as written or as it shows (without markup) matches.
  if (label->text == c.text || RichText::Plain(label->text) == c.text) return Step::Done;
  return Fail(c, "expected '" + c.name + "' to read \"" + c.text + "\" but it reads \"" + label->text + "\"",
              Step::Failed);
}

bool Driver::RunNow(DriverCommand command) {
  // Stepping from inside a frame would nest one frame in another. The refusal sets only lastError_
  // and leaves exitCode() as it was.
  if (engine_.inFrame()) {
    lastError_ = "driver commands given in code run between frames";
    return false;
  }
  size_t failuresBefore = failures_.size();
  // Old commands are dropped once they are all done. If a script is still under way, the new
  // command goes behind it, and the loop below runs the rest of the script first.
  if (finished()) {
    commands_.clear();
    next_ = 0;
    phase_ = 0;
  }
  commands_.push_back(std::move(command));
  while (!finished()) engine_.FrameHeadless();
  // failures_ is never emptied here, so the counts are compared: 2 before and 2 after is a
  // success. A failure in script commands that ran first also makes this false.
  return failures_.size() == failuresBefore;
}

bool Driver::Wait(float seconds) {
  return RunNow(Command(DriverCommand::Kind::Wait, "", {}, seconds));
}
bool Driver::Press(const std::string& object) {
  return RunNow(Command(DriverCommand::Kind::Press, object));
}
bool Driver::Tap(Vec2 canvasPoint) {
  return RunNow(Command(DriverCommand::Kind::Tap, "", canvasPoint));
}
bool Driver::TapWorld(Vec2 worldPoint) {
  return RunNow(Command(DriverCommand::Kind::TapWorld, "", worldPoint));
}
bool Driver::Stick(bool right, Vec2 direction, float seconds) {
  DriverCommand c = Command(DriverCommand::Kind::Stick, "", direction, seconds);
  c.rightStick = right;
  return RunNow(c);
}
bool Driver::Key(const std::string& key) {
  return RunNow(Command(DriverCommand::Kind::Key, key));
}
bool Driver::Screenshot(const std::string& file) {
  return RunNow(Command(DriverCommand::Kind::Screenshot, file));
}
// Even a check steps the engine by a frame, because commands are executed only from LateFrame. The
// scene compared is the one active at that point of the frame, not at the time of the call.
bool Driver::ExpectScene(const std::string& scene) {
  return RunNow(Command(DriverCommand::Kind::ExpectScene, scene));
}
bool Driver::ExpectActive(const std::string& object) {
  return RunNow(Command(DriverCommand::Kind::ExpectActive, object));
}
bool Driver::ExpectText(const std::string& object, const std::string& text) {
  DriverCommand c = Command(DriverCommand::Kind::ExpectText, object);
  c.text = text;
  return RunNow(c);
}

}  // namespace eng
