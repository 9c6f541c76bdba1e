/*
 * Turns the key and gamepad bindings in input.json into a stick vector, button answers and help
 * text. The first lookup parses both modes into tables that stay for the life of the program, and
 * a malformed entry throws a ContentError naming its path. Stick and the two button queries match
 * bindings by player and ask Input for its state at the moment of the call. HelpLines reads the
 * same tables without touching Input, so the printed help follows the bindings in force.
 */
#include "platform/input/VirtualStick.h"

#include <cctype>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/input/Input.h"

namespace eng {

namespace {

using nlohmann::json;

constexpr const char* kFile = "input.json";

struct PadStick {
  int pad = 0, stick = 0;
  bool whenOnlyPad = false;  // only while this pad is the one connected
};
struct PadButton {
  int pad = 0;
  std::string button;
};
// The touch text is only printed by HelpLines; it has no effect on what Stick returns.
struct StickBinding {
  int player = 1;
  std::string label, up, down, left, right, touch;
  std::vector<PadStick> pads;
};
struct ButtonBinding {
  int player = 1;
  std::string name, label, touch;
  std::vector<std::string> keys;
  std::vector<PadButton> pads;
};
struct Table {
  std::vector<StickBinding> sticks;
  std::vector<ButtonBinding> buttons;
};

// A missing key and a value of the wrong type both raise a json::exception, which becomes a
// ContentError carrying the full path, such as "onePlayer.sticks[0].label".
template <typename T>
T Field(const json& j, const char* key, const std::string& where, const char* expected) {
  try {
    return j.at(key).get<T>();
  } catch (const json::exception&) {
    throw ContentError(kFile, where + "." + key, expected);
  }
}

// Leaving the key out gives an empty text, but a key that is present with another type still
// throws.
std::string Optional(const json& j, const char* key, const std::string& where) {
  return j.contains(key) ? Field<std::string>(j, key, where, "a text") : "";
}

Table ParseMode(const json& root, const char* mode) {
  Table table;
  // This must come before root[mode] is read below: indexing a const json with a missing key is
  // undefined, not an exception.
  if (!root.contains(mode) || !root[mode].is_object())
    throw ContentError(kFile, mode, "an object with \"sticks\" and \"buttons\"");
  const json& m = root[mode];
  std::string where = mode;
  for (const char* list : {"sticks", "buttons"})
    if (!m.contains(list) || !m[list].is_array()) throw ContentError(kFile, where + "." + list, "a list");
  for (size_t i = 0; i < m["sticks"].size(); ++i) {
    const json& s = m["sticks"][i];
    std::string at = where + ".sticks[" + std::to_string(i) + "]";
    StickBinding b;
    b.player = Field<int>(s, "player", at, "1 or 2");
    b.label = Field<std::string>(s, "label", at, "a text");
    b.touch = Optional(s, "touch", at);
    // Field<json> accepts a value of any type here; the four lookups that follow reject one that
    // is not an object.
    const json keys = Field<json>(s, "keys", at, "an object of \"up\", \"down\", \"left\", \"right\" keys");
    b.up = Field<std::string>(keys, "up", at + ".keys", "a key name");
    b.down = Field<std::string>(keys, "down", at + ".keys", "a key name");
    b.left = Field<std::string>(keys, "left", at + ".keys", "a key name");
    b.right = Field<std::string>(keys, "right", at + ".keys", "a key name");
    for (const json& p : Field<json>(s, "pads", at, "a list of { \"pad\", \"stick\" }")) {
      PadStick ps{Field<int>(p, "pad", at + ".pads", "a pad number from 0"),
                  Field<int>(p, "stick", at + ".pads", "0 (left) or 1 (right)"),
                  p.contains("whenOnlyPad") && Field<bool>(p, "whenOnlyPad", at + ".pads", "true or false")};
      // Checked at load, so the pad and stick numbers handed to Input later are already in range.
      if (ps.pad < 0 || ps.pad >= Input::kMaxPads || ps.stick < 0 || ps.stick > 1)
        throw ContentError(kFile, at + ".pads", "a pad from 0 to 3 and a stick 0 or 1");
      b.pads.push_back(ps);
    }
    table.sticks.push_back(std::move(b));
  }
  for (size_t i = 0; i < m["buttons"].size(); ++i) {
    const json& s = m["buttons"][i];
    std::string at = where + ".buttons[" + std::to_string(i) + "]";
    ButtonBinding b;
    b.player = Field<int>(s, "player", at, "1 or 2");
    b.name = Field<std::string>(s, "name", at, "the button's name");
    b.label = Field<std::string>(s, "label", at, "a text");
    b.touch = Optional(s, "touch", at);
    b.keys = Field<std::vector<std::string>>(s, "keys", at, "a list of key names");
    for (const json& p : Field<json>(s, "pads", at, "a list of { \"pad\", \"button\" }"))
      b.pads.push_back({Field<int>(p, "pad", at + ".pads", "a pad number from 0"),
                        Field<std::string>(p, "button", at + ".pads", "a gamepad button name")});
    table.buttons.push_back(std::move(b));
  }
  return table;
}

// Both tables are built on the first call whichever mode is asked for, so a mistake in one mode
// also stops the other. If parsing throws, the static stays uninitialised and the next call tries
// again. Edits to the file after a successful load are not picked up.
const Table& TableOf(VirtualStick::Mode mode) {
  static const Table one = ParseMode(Content::Json(kFile), "onePlayer");
  static const Table two = ParseMode(Content::Json(kFile), "twoPlayer");
  return mode == VirtualStick::Mode::OnePlayer ? one : two;
}

// With two gamepads connected, a whenOnlyPad binding gives false even though its own pad is
// present.
bool PadActive(const Input& in, const PadStick& p) {
  if (!in.GamepadConnected(p.pad)) return false;
  return !p.whenOnlyPad || in.GamepadCount() == 1;
}

// The first match wins, so a second binding with the same player and name is never reached. The
// pointer refers into the static tables and stays valid.
const ButtonBinding* FindButton(VirtualStick::Mode mode, int player, const std::string& name) {
  for (const ButtonBinding& b : TableOf(mode).buttons)
    if (b.player == player && b.name == name) return &b;
  return nullptr;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold.
std::string KeyText(const std::string& key) {
  std::string s = key;
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// Single letters are raised, "x" to "X"; longer names stay as written in the table.
std::string ButtonText(const std::string& button) {
  return button.size() == 1 ? KeyText(button) : button;
}

// Three parts give "a, b or c", two give "a or b", one stands alone and none gives an empty text.
std::string JoinOr(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " or " : ", ";
    out += parts[i];
  }
  return out;
}

}  // namespace

// Unlike the button lookup, this adds up every binding the player has, so keys and several pads
// can push together. Up and right are positive, and opposite keys held together cancel out.
Vec2 VirtualStick::Stick(Mode mode, int player) {
  const Input* in = Input::Get();
  if (!in) return {};
  Vec2 sum;
  for (const StickBinding& b : TableOf(mode).sticks) {
    if (b.player != player) continue;
    Vec2 keys{(in->KeyHeld(b.right) ? 1.0f : 0.0f) - (in->KeyHeld(b.left) ? 1.0f : 0.0f),
              (in->KeyHeld(b.up) ? 1.0f : 0.0f) - (in->KeyHeld(b.down) ? 1.0f : 0.0f)};
    sum += keys.Normalized();  // diagonals are as long as straight pushes
    for (const PadStick& p : b.pads)
      if (PadActive(*in, p)) sum += in->GamepadStick(p.pad, p.stick);
  }
  float l = sum.Length();
  // Shortens only sums that leave the unit disc, so a half-tilted stick keeps its strength. Keys
  // (1, 0) plus a pad at (0.6, 0.8) make (1.6, 0.8), length about 1.79, which becomes about (0.89,
  // 0.45).
  return l > 1 ? sum / l : sum;
}

// The binding is looked up before the null check on Input, so a faulty table throws here even when
// there is no input. Button pads have no whenOnlyPad rule and are asked directly.
bool VirtualStick::ButtonPressed(Mode mode, int player, const std::string& button) {
  const Input* in = Input::Get();
  const ButtonBinding* b = FindButton(mode, player, button);
  if (!in || !b) return false;
  for (const std::string& k : b->keys)
    if (in->KeyPressed(k)) return true;
  for (const PadButton& p : b->pads)
    if (in->GamepadButtonPressed(p.pad, p.button)) return true;
  return false;
}

// The same walk as ButtonPressed, asking for the held state instead of the press.
bool VirtualStick::ButtonHeld(Mode mode, int player, const std::string& button) {
  const Input* in = Input::Get();
  const ButtonBinding* b = FindButton(mode, player, button);
  if (!in || !b) return false;
  for (const std::string& k : b->keys)
    if (in->KeyHeld(k)) return true;
  for (const PadButton& p : b->pads)
    if (in->GamepadButtonHeld(p.pad, p.button)) return true;
  return false;
}

std::vector<std::string> VirtualStick::HelpLines(Mode mode) {
  std::vector<std::string> lines;
  for (const StickBinding& b : TableOf(mode).sticks) {
    std::vector<std::string> ways;
    // Only the exact four arrow names get the short wording; other sets are listed up, left, down,
    // right, so w, s, a, d prints as "W A S D".
    if (b.up == "up" && b.down == "down" && b.left == "left" && b.right == "right")
      ways.push_back("arrow keys");
    else
      ways.push_back(KeyText(b.up) + " " + KeyText(b.left) + " " + KeyText(b.down) + " " + KeyText(b.right));
    // Pads count from 0 in the table but from 1 in the text: pad 0 prints as "gamepad 1".
    for (const PadStick& p : b.pads)
      ways.push_back("gamepad " + std::to_string(p.pad + 1) + (p.stick == 0 ? " left stick" : " right stick") +
                     (p.whenOnlyPad ? " (with one gamepad)" : ""));
    if (!b.touch.empty()) ways.push_back(b.touch);
    lines.push_back(b.label + ": " + JoinOr(ways));
  }
  for (const ButtonBinding& b : TableOf(mode).buttons) {
    std::vector<std::string> ways;
    for (const std::string& k : b.keys) ways.push_back(KeyText(k));
    for (const PadButton& p : b.pads)
      ways.push_back("gamepad " + std::to_string(p.pad + 1) + " " + ButtonText(p.button));
    if (!b.touch.empty()) ways.push_back(b.touch);
    lines.push_back(b.label + ": " + JoinOr(ways));
  }
  return lines;
}

}  // namespace eng
