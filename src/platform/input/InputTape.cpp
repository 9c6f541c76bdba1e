/*
 * Writes a tape as nested JSON arrays and reads it back, checking types and ranges on the way.
 * EventJson and ReadEvent mirror each other: an event is an array that starts with a one-letter
 * tag, so a change to one side needs the same change on the other. The small readers answer false
 * for a wrong type or range, and FromJson turns that into a message with the frame's number. The
 * range checks matter later, because Input uses an event's pad number as an array index without
 * testing it again.
 */
#include "platform/input/InputTape.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

using Kind = Input::Event::Kind;
using json = nlohmann::json;

// A windowed frame runs at most five steps and lasts at most a quarter second (Engine::Frame).
constexpr int kMaxSteps = 5;
constexpr double kMaxLength = 0.25;
constexpr size_t kMaxNameLength = 64;

json EventJson(const Input::Event& e) {
  switch (e.kind) {
    case Kind::Touch:
      // The phase goes out as its number, so reordering TouchPhase would change the meaning of
      // stored tapes.
      return json::array({"t", e.id, e.position.x, e.position.y, static_cast<int>(e.phase)});
    case Kind::Key:
      return json::array({"k", e.name, e.down ? 1 : 0});
    case Kind::PadButton:
      return json::array({"b", e.id, e.name, e.down ? 1 : 0});
    case Kind::PadStick:
      return json::array({"s", e.id, e.name == "1" ? 1 : 0, e.position.x, e.position.y});
    case Kind::PadConnected:
      return json::array({"c", e.id, e.down ? 1 : 0});
  }
  return json::array();
}

bool Int(const json& v, int lo, int hi, int& out) {
  if (!v.is_number_integer()) return false;
  // Compared as a long long before narrowing, so 4294967296 is refused instead of wrapping to 0.
  long long n = v.get<long long>();
  if (n < lo || n > hi) return false;
  out = static_cast<int>(n);
  return true;
}

bool Float(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // The limit also keeps the cast to float within range.
  if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
  out = static_cast<float>(d);
  return true;
}

// out is written even when the length is refused, so callers must go by the result.
bool Name(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return !out.empty() && out.size() <= kMaxNameLength;
}

bool Flag(const json& v, bool& out) {
  int n = 0;
  if (!Int(v, 0, 1, n)) return false;
  out = n == 1;
  return true;
}

bool ReadEvent(const json& j, Input::Event& e) {
  if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
  const std::string& tag = j[0].get_ref<const std::string&>();
  auto pad = [&](const json& v) { return Int(v, 0, Input::kMaxPads - 1, e.id); };
  // Tag and item count are tested together, so a known tag with the wrong number of items falls
  // through to the final false.
  if (tag == "t" && j.size() == 5) {
    int phase = 0;
    e.kind = Kind::Touch;
    if (!Int(j[1], -1000000, 1000000, e.id) || !Float(j[2], e.position.x) || !Float(j[3], e.position.y) ||
        !Int(j[4], 0, static_cast<int>(TouchPhase::Ended), phase))
      return false;
    e.phase = static_cast<TouchPhase>(phase);
    return true;
  }
  if (tag == "k" && j.size() == 3) {
    e.kind = Kind::Key;
    return Name(j[1], e.name) && Flag(j[2], e.down);
  }
  if (tag == "b" && j.size() == 4) {
    e.kind = Kind::PadButton;
    return pad(j[1]) && Name(j[2], e.name) && Flag(j[3], e.down);
  }
  if (tag == "s" && j.size() == 5) {
    int stick = 0;
    e.kind = Kind::PadStick;
    if (!pad(j[1]) || !Int(j[2], 0, 1, stick) || !Float(j[3], e.position.x) || !Float(j[4], e.position.y)) return false;
    // Back to the text form, because Input compares the name with "1" to pick the stick.
    e.name = std::to_string(stick);
    return true;
  }
  if (tag == "c" && j.size() == 3) {
    e.kind = Kind::PadConnected;
    return pad(j[1]) && Flag(j[2], e.down);
  }
  return false;
}

}  // namespace

json InputTape::ToJson() const {
  json out = json::array();
  for (const TapeFrame& f : frames) {
    json frame = json::array({f.length, f.steps, f.realTime});
    for (const Input::Event& e : f.events) frame.push_back(EventJson(e));
    out.push_back(std::move(frame));
  }
  return out;
}

bool InputTape::FromJson(const json& data, InputTape& out, std::string& error) {
  out.frames.clear();
  if (!data.is_array()) {
    error = "the frames are not a list";
    return false;
  }
  // Frames gather in a local list and move to out only at the end, so a failure halfway leaves out
  // empty.
  std::vector<TapeFrame> frames;
  frames.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    const json& f = data[i];
    // Returns false itself so that a check can set the message and leave in one statement. Frames
    // are counted from 1 in it.
    auto fail = [&](const std::string& what) {
      error = "frame " + std::to_string(i + 1) + ": " + what;
      return false;
    };
    if (!f.is_array() || f.size() < 3) return fail("expected [length, steps, wall clock, events...]");
    TapeFrame frame;
    if (!f[0].is_number() || !f[2].is_number()) return fail("the length and the wall clock must be numbers");
    frame.length = f[0].get<double>();
    frame.realTime = f[2].get<double>();
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(frame.length >= 0 && frame.length <= kMaxLength)) return fail("the length must be 0 to 0.25 seconds");
    if (!std::isfinite(frame.realTime) || frame.realTime < 0) return fail("the wall clock must be a time");
    if (!Int(f[1], 0, kMaxSteps, frame.steps)) return fail("the steps must be 0 to 5");
    // Events start at item 3, so k - 2 numbers them from 1 in the message.
    for (size_t k = 3; k < f.size(); ++k) {
      Input::Event e{};
      if (!ReadEvent(f[k], e)) return fail("event " + std::to_string(k - 2) + " is not an input event");
      frame.events.push_back(std::move(e));
    }
    frames.push_back(std::move(frame));
  }
  out.frames = std::move(frames);
  return true;
}

}  // namespace eng
