/*
 * Turns a stream of device events into one steady snapshot per frame. Events come from the pump,
 * the Inject calls or a tape; PollInput first clears the last frame's edges, then passes the
 * events to Apply in order. An event that would change the same key, button or touch a second time
 * goes back into the queue for the next frame, with changedThisFrame_ holding the marks that
 * decide this. A recording stores the events that were applied, not those that arrived, so a
 * replay has nothing to put off.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/InputTape.h"
#include "platform/input/SdlEventPump.h"

namespace eng {

namespace {

// The attached Input built last; a Detached one never sets it.
Input* current = nullptr;

bool IsBackKey(const std::string& key) {
  return key == "escape" || key == "ac back";
}

Vec2 ClampToDisc(Vec2 v) {
  float l = v.Length();
  return l > 1 ? v / l : v;
}

}  // namespace

Input::Input() : Input(true) {}

Input::Input(bool headless) {
  if (!headless) pump_ = std::make_unique<SdlEventPump>();
  current = this;
}

Input::Input(Detached) {}

Input::~Input() {
  pump_.reset();
  // A newer Input may have taken the place meanwhile, and then its pointer must stay.
  if (current == this) current = nullptr;
}

Input* Input::Get() {
  return current;
}

bool Input::KeyHeld(const std::string& key) const {
  return held_.count(key) != 0;
}
bool Input::KeyPressed(const std::string& key) const {
  return pressed_.count(key) != 0;
}
bool Input::KeyReleased(const std::string& key) const {
  return released_.count(key) != 0;
}

Vec2 Input::GamepadStick(int pad, int stick) const {
  if (pad < 0 || pad >= kMaxPads || stick < 0 || stick > 1 || !pads_[pad].connected) return {};
  return pads_[pad].sticks[stick];
}

bool Input::GamepadButtonPressed(int pad, const std::string& button) const {
  return pad >= 0 && pad < kMaxPads && pads_[pad].pressed.count(button) != 0;
}

bool Input::GamepadButtonHeld(int pad, const std::string& button) const {
  return pad >= 0 && pad < kMaxPads && pads_[pad].held.count(button) != 0;
}

bool Input::GamepadConnected(int pad) const {
  return pad >= 0 && pad < kMaxPads && pads_[pad].connected;
}

int Input::GamepadCount() const {
  return static_cast<int>(std::count_if(std::begin(pads_), std::end(pads_), [](const Pad& p) { return p.connected; }));
}

void Input::InjectTouch(int id, Vec2 screenPosition, TouchPhase phase) {
  Queue({.kind = Event::Kind::Touch, .id = id, .position = screenPosition, .phase = phase});
}

void Input::InjectKey(const std::string& key, bool down) {
  Queue({.kind = Event::Kind::Key, .name = key, .down = down});
}

void Input::InjectGamepadStick(int pad, int stick, Vec2 value) {
  if (pad < 0 || pad >= kMaxPads || stick < 0 || stick > 1) return;
  Queue({.kind = Event::Kind::PadStick, .id = pad, .position = value, .name = std::to_string(stick)});
}

void Input::InjectGamepadButton(int pad, const std::string& button, bool down) {
  if (pad < 0 || pad >= kMaxPads) return;
  Queue({.kind = Event::Kind::PadButton, .id = pad, .name = button, .down = down});
}

void Input::Record(InputTape* tape) {
  recording_ = tape;
  // Starting from zero makes the first recorded frame include any stick that is already pushed,
  // which the tape would otherwise lack.
  for (auto& pad : recordedSticks_) pad[0] = pad[1] = {};
}

void Input::Play(const InputTape* tape) {
  playing_ = tape;
  played_ = 0;
}

void Input::DivertDevices(Input* devices) {
  diverted_ = devices;
  // The pads already plugged in sent their connection here.
  if (devices)
    for (int pad = 0; pad < kMaxPads; ++pad) devices->pads_[pad].connected |= pads_[pad].connected;
}

void Input::PollDiverted() {
  if (!diverted_) return;
  // The order matters: queue, apply, then sticks, because ReadSticks skips a pad until its
  // connection has been applied.
  if (pump_) pump_->Pump(*diverted_);
  diverted_->PollInput();
  if (pump_) pump_->ReadSticks(*diverted_);
}

void Input::PollInput() {
  // Comes before everything else so that the edges of the last frame are gone even when a finished
  // replay returns early below.
  BeginFrame();
  // Diverted devices queue their events there, applied at its next poll.
  if (pump_) pump_->Pump(diverted_ ? *diverted_ : *this);
  if (playing_) {
    queue_.clear();  // the live devices have no say in a replay
    // Past the end of the tape nothing more is applied, so keys that were held stay held.
    if (played_ >= playing_->frames.size()) return;
    for (const Event& e : playing_->frames[played_].events) {
      if (e.kind == Event::Kind::PadStick) {
        // As read from the device, unclamped, so the values are the recorded ones to the bit.
        pads_[e.id].connected = true;
        pads_[e.id].sticks[e.name == "1" ? 1 : 0] = e.position;
      } else {
        // The result is not needed: Record keeps only events that Apply accepted, in the same
        // order.
        Apply(e);
      }
    }
    ++played_;
    return;
  }
  TapeFrame* frame = nullptr;
  if (recording_) {
    Time time = Engine::Exists() ? Engine::Get().time : Time{};
    // The pointer leads into the frames vector, so nothing may add another frame before this poll
    // ends. Without an engine the timing is all zeros.
    frame = &recording_->frames.emplace_back(TapeFrame{time.frameLength, time.frameSteps, time.realTime, {}});
  }
  // Taken out first because the loop below pushes waiting events back into queue_.
  std::vector<Event> events = std::move(queue_);
  queue_.clear();
  // Once one event of a key or touch waits for the next frame, its later events wait too, in order.
  std::set<std::string> waiting;
  auto keyOf = [](const Event& e) {
    switch (e.kind) {
      case Event::Kind::Touch:
        return "t:" + std::to_string(e.id);
      case Event::Kind::Key:
        return "k:" + e.name;
      // The button name is part of the key, so a waiting "p:0:a" does not hold up "p:0:b".
      default:
        return "p:" + std::to_string(e.id) + ":" + e.name;
    }
  };
  for (Event& e : events) {
    std::string key = keyOf(e);
    // Say "a" goes down, up and down in one poll. The first down applies and the up must wait.
    // Without the waiting set, the second down would pass as a repeat of a held key and be lost,
    // and the key would end up released.
    if (waiting.count(key) || !Apply(e)) {
      waiting.insert(key);
      queue_.push_back(std::move(e));
    } else if (frame) {
      frame->events.push_back(e);
    }
  }
  // Runs after the events so that a pad connected in this frame is read at once. For a pad with a
  // real controller this overwrites an injected stick value.
  if (pump_ && !diverted_) pump_->ReadSticks(*this);
  if (frame) RecordSticks(*frame);
}

// An injected stick event may already be in the frame; the one added here comes later and so
// settles the value on replay.
void Input::RecordSticks(TapeFrame& frame) {
  for (int pad = 0; pad < kMaxPads; ++pad)
    for (int stick = 0; stick < 2; ++stick) {
      Vec2 now = pads_[pad].connected ? pads_[pad].sticks[stick] : Vec2{};
      if (now == recordedSticks_[pad][stick]) continue;
      // Remembered even for an unplugged pad, which counts as centred. No event is written for it,
      // because playing a stick event would mark the pad connected again.
      recordedSticks_[pad][stick] = now;
      if (pads_[pad].connected)
        frame.events.push_back(
            {.kind = Event::Kind::PadStick, .id = pad, .position = now, .name = std::to_string(stick)});
    }
}

void Input::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  pressed_.clear();
  released_.clear();
  for (Pad& p : pads_) p.pressed.clear();
  changedThisFrame_.clear();
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Touch:
      return ApplyTouch(e);
    case Event::Kind::Key:
      if (IsBackKey(e.name)) {
        // Both names change together, or neither does, so they never disagree.
        if (changedThisFrame_.count("k:back") && KeyHeld("back") != e.down) return false;
        if (!ApplyKey(e.name, e.down)) return false;
        // Cannot be refused: the test above has already turned away the one case in which "back"
        // would have to wait.
        ApplyKey("back", e.down);
        return true;
      }
      return ApplyKey(e.name, e.down);
    case Event::Kind::PadButton:
      return ApplyPadButton(e);
    case Event::Kind::PadStick:
      pads_[e.id].connected = true;
      pads_[e.id].sticks[e.name == "1" ? 1 : 0] = ClampToDisc(e.position);
      return true;
    case Event::Kind::PadConnected:
      pads_[e.id].connected = e.down;
      // Clears the whole pad, or a button held while unplugging would stay held.
      if (!e.down) pads_[e.id] = Pad{};
      return true;
  }
  return true;
}

bool Input::ApplyTouch(const Event& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
  std::string key = "t:" + std::to_string(e.id);
  switch (e.phase) {
    case TouchPhase::Began:
      if (it != touches_.end()) {
        if (it->phase == TouchPhase::Ended) return false;  // a new touch with the same id: next frame
        it->position = e.position;                         // already down: a repeated begin moves it
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        return true;
      }
      touches_.push_back({e.id, e.position, TouchPhase::Began});
      changedThisFrame_.insert(key);
      return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // A move of an unknown touch is dropped as done; one for a touch that ended in this frame
      // answers false and waits.
      if (it == touches_.end() || it->phase == TouchPhase::Ended) return it == touches_.end();
      if (it->position == e.position) return true;
      it->position = e.position;
      // Began has to last the whole frame, or readers would miss the start of a touch that moves
      // at once.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      return true;
    case TouchPhase::Ended:
      if (it == touches_.end()) return true;
      if (changedThisFrame_.count(key)) return false;  // began this frame: it ends in the next
      it->position = e.position;
      it->phase = TouchPhase::Ended;
      changedThisFrame_.insert(key);
      return true;
  }
  return true;
}

bool Input::ApplyKey(const std::string& key, bool down) {
  if (KeyHeld(key) == down) return true;  // repeats and stray releases change nothing
  std::string mark = "k:" + key;
  // The first change of the frame stands. A key released and pressed again shows the release now
  // and the press in the next frame.
  if (changedThisFrame_.count(mark)) return false;
  changedThisFrame_.insert(mark);
  if (down) {
    held_.insert(key);
    pressed_.insert(key);
  } else {
    held_.erase(key);
    released_.insert(key);
  }
  return true;
}

bool Input::ApplyPadButton(const Event& e) {
  Pad& pad = pads_[e.id];
  bool held = pad.held.count(e.name) != 0;
  if (held == e.down) return true;
  std::string mark = "p:" + std::to_string(e.id) + ":" + e.name;
  if (changedThisFrame_.count(mark)) return false;
  changedThisFrame_.insert(mark);
  pad.connected = true;
  if (e.down) {
    pad.held.insert(e.name);
    pad.pressed.insert(e.name);
  } else {
    pad.held.erase(e.name);
  }
  return true;
}

}  // namespace eng
