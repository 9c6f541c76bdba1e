/*
 * Builds an AnimationClip from JSON and throws a ContentError naming the file and the path of the
 * first value it refuses. Parse reads the tracks before the duration and the duration before the
 * events, because the last keys supply a default duration and event times are checked against the
 * final one. Within a track the property is settled before the keys, since it decides how KeyValue
 * reads each value. Reader carries the file and path prefix through these steps.
 */
#include "platform/ui/AnimationClip.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/core/ContentError.h"
#include "platform/core/JsonTypes.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Names must match exactly, including case. ParseTrack's error text lists the same names, so a new
// property belongs in both places, and in KeyValue's switch.
const std::map<std::string, AnimationTrack::Property> kProperties = {
    {"position", AnimationTrack::Property::Position}, {"scale", AnimationTrack::Property::Scale},
    {"rotation", AnimationTrack::Property::Rotation}, {"color", AnimationTrack::Property::Color},
    {"alpha", AnimationTrack::Property::Alpha},       {"active", AnimationTrack::Property::Active}};

struct Reader {
  // A reference, so a Reader must not outlive the file string given to Parse.
  const std::string& file;
  std::string where;

  // The paths passed as `at` are relative to `where`, such as ".tracks[0].keys[2]". Callers carry
  // on without an else after a failed check, so this must never return.
  [[noreturn]] void Fail(const std::string& at, const std::string& expected) const {
    throw ContentError(file, where + at, expected);
  }
  // Refusing unknown fields turns a misspelt optional name into an error, where it would otherwise
  // be silently ignored.
  void OnlyFields(const json& j, const std::set<std::string>& allowed, const std::string& at) const {
    if (!j.is_object()) Fail(at, "an object");
    for (auto& [key, value] : j.items())
      if (!allowed.count(key)) Fail(at + "." + key, "no such field here");
  }
  float Number(const json& j, const std::string& at) const {
    // Finiteness is tested after the conversion to float: 1e39 is a valid JSON number but becomes
    // infinite as a float.
    if (!j.is_number() || !std::isfinite(j.get<float>())) Fail(at, "a number");
    return j.get<float>();
  }
};

// Components a property does not use stay 0: a position of 3, 4 gives {3, 4, 0, 0}, and an active
// value of true gives {1, 0, 0, 0}.
std::array<float, 4> KeyValue(const json& j, AnimationTrack::Property property, const Reader& r,
                              const std::string& at) {
  std::array<float, 4> v{};
  try {
    switch (property) {
      case AnimationTrack::Property::Position:
      case AnimationTrack::Property::Scale: {
        Vec2 p = j.get<Vec2>();
        v = {p.x, p.y, 0, 0};
        break;
      }
      case AnimationTrack::Property::Rotation:
      case AnimationTrack::Property::Alpha:
        v[0] = r.Number(j, at);
        break;
      case AnimationTrack::Property::Color: {
        Color c = j.get<Color>();
        v = {c.r, c.g, c.b, c.a};
        break;
      }
      case AnimationTrack::Property::Active:
        if (!j.is_boolean()) r.Fail(at, "true or false");
        v[0] = j.get<bool>() ? 1.0f : 0.0f;
        break;
    }
  } catch (const json::exception& e) {
    // Conversion errors from the Vec2 and Color reads know nothing of the file, so they are
    // rethrown with this key's path.
    r.Fail(at, e.what());
  }
  return v;
}

AnimationTrack ParseTrack(const json& j, const Reader& r, const std::string& at) {
  r.OnlyFields(j, {"target", "property", "ease", "keys"}, at);
  AnimationTrack track;
  if (j.contains("target")) {
    if (!j["target"].is_string()) r.Fail(at + ".target", "an object path");
    track.target = j["target"].get<std::string>();
  }
  // A missing, non-string or unknown property all end up as end(), so one check covers them.
  auto property = j.contains("property") && j["property"].is_string()
                      ? kProperties.find(j["property"].get<std::string>())
                      : kProperties.end();
  if (property == kProperties.end()) r.Fail(at + ".property", "one of position, scale, rotation, color, alpha, active");
  track.property = property->second;
  if (j.contains("ease")) {
    auto easing = j["ease"].is_string() ? EasingByName(j["ease"].get<std::string>()) : std::nullopt;
    if (!easing) r.Fail(at + ".ease", "one of linear, quadIn, quadOut, elasticInOut");
    track.easing = *easing;
  }
  // At least one key is required because Parse calls keys.back() on every track.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    r.Fail(at + ".keys", "a list of [time, value] keys");
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const json& k = j["keys"][i];
    std::string kat = at + ".keys[" + std::to_string(i) + "]";
    if (!k.is_array() || k.size() != 2) r.Fail(kat, "[time, value]");
    float time = r.Number(k[0], kat);
    // Equal times are allowed: 0, 1, 1 passes and 0, 1, 0.5 fails. This order makes the last key
    // the latest, which Parse relies on for the duration.
    if (time < 0 || (!track.keys.empty() && time < track.keys.back().time))
      r.Fail(kat, "a time of 0 or more, not before the previous key");
    track.keys.push_back({time, KeyValue(k[1], track.property, r, kat)});
  }
  return track;
}

}  // namespace

AnimationClip AnimationClip::Parse(const json& data, const std::string& name, const std::string& file,
                                   const std::string& where) {
  Reader r{file, where};
  r.OnlyFields(data, {"duration", "loop", "tracks", "events"}, "");
  AnimationClip clip;
  clip.name = name;
  if (data.contains("loop")) {
    if (!data["loop"].is_boolean()) r.Fail(".loop", "true or false");
    clip.loop = data["loop"].get<bool>();
  }
  if (data.contains("tracks")) {
    if (!data["tracks"].is_array()) r.Fail(".tracks", "a list of tracks");
    for (size_t i = 0; i < data["tracks"].size(); ++i)
      clip.tracks.push_back(ParseTrack(data["tracks"][i], r, ".tracks[" + std::to_string(i) + "]"));
  }
  for (const AnimationTrack& t : clip.tracks) clip.duration = std::max(clip.duration, t.keys.back().time);
  if (data.contains("duration")) {
    // A given duration replaces the one from the keys even when it is shorter: keys up to 2 with a
    // duration of 1 give 1.
    clip.duration = r.Number(data["duration"], ".duration");
    if (clip.duration < 0) r.Fail(".duration", "0 or more seconds");
  }
  if (clip.loop && clip.duration <= 0) r.Fail(".duration", "more than 0 seconds for a looping state");
  if (data.contains("events")) {
    if (!data["events"].is_array()) r.Fail(".events", "a list of {time, name}");
    for (size_t i = 0; i < data["events"].size(); ++i) {
      const json& e = data["events"][i];
      std::string at = ".events[" + std::to_string(i) + "]";
      r.OnlyFields(e, {"time", "name"}, at);
      if (!e.contains("name") || !e["name"].is_string()) r.Fail(at + ".name", "a name");
      float time = e.contains("time") ? r.Number(e["time"], at + ".time") : 0.0f;
      // Both ends are included: with a duration of 1.5, an event at 1.5 passes and one at 1.6
      // fails. Events keep the order of the list, which need not be sorted by time.
      if (time < 0 || time > clip.duration) r.Fail(at + ".time", "a time within the state's duration");
      clip.events.push_back({time, e["name"].get<std::string>()});
    }
  }
  return clip;
}

}  // namespace eng
