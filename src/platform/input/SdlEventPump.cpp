/*
 * Drains SDL's event queue and translates it into Input events with small touch ids, pad slots and
 * pixel positions. Pump handles what changes, such as keys, touches, pad buttons and plugging,
 * while ReadSticks polls the axes as they stand and belongs after the queued connections have been
 * applied. State lasts between calls in fingers_, which maps SDL's finger ids to touch ids, and in
 * controllers_ and instances_, whose shared slot index is also the pad number in Input. Window
 * close and minimise go straight to the Engine.
 */
#include "platform/input/SdlEventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace eng {

namespace {

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes of
  // non-ASCII key names can be.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Finger positions are fractions of the output; this is its size in pixels.
Vec2 LogicalSize(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // With neither window found, the size stays 0 by 0 and a finger lands at the origin.
  if (!window) window = SDL_GetMouseFocus();
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  int w = 0, h = 0;
  if (renderer) SDL_RenderGetLogicalSize(renderer, &w, &h);
  // SDL reports 0 by 0 when the renderer has no logical size; the window's own size then serves.
  if ((w == 0 || h == 0) && window) SDL_GetWindowSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 DeadZone(Sint16 x, Sint16 y) {
  Vec2 v{x / 32767.0f, -y / 32767.0f};
  float l = v.Length();
  // This also keeps l away from zero for the division below. A length of 0.6 becomes (0.6 - 0.2) /
  // 0.8 = 0.5, and a corner push longer than 1 is cut to 1.
  if (l <= Input::kDeadZone) return {};
  // Rescaled so the stick still reaches every value from 0 past the dead zone.
  return v * (std::min(1.0f, (l - Input::kDeadZone) / (1 - Input::kDeadZone)) / l);
}

}  // namespace

bool SdlEventPump::IsKeyName(const std::string& name) {
  // "back" is Input's own name for a key, so it is accepted without asking SDL.
  return name == "back" || SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

SdlEventPump::SdlEventPump() {
  // Fingers are touches of their own; SDL must not also replay them as the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A failure is only logged, and construction goes on.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warn("no game controllers: {}", SDL_GetError());
}

SdlEventPump::~SdlEventPump() {
  // Controllers have to be closed while the subsystem is still up.
  for (void* c : controllers_)
    if (c) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

int SdlEventPump::TouchId(int64_t finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // The smallest free id from 1 up (0 is the mouse), so ids stay small like a phone's.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
  // With fingers 1 and 2 down, lifting 1 frees its id, and the next finger gets 1 again.
  fingers_[finger] = id;
  return id;
}

int SdlEventPump::SlotOf(int32_t instance) const {
  for (int i = 0; i < Input::kMaxPads; ++i)
    if (instances_[i] == instance) return i;
  return -1;
}

// SDL announces a new pad by device index but a removed one by instance id, so the pad has to be
// opened before its instance can be looked up.
void SdlEventPump::Connect(Input& input, int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // Already in a slot: SDL counts each open, so this close only gives back the extra one.
  if (SlotOf(instance) >= 0) {
    SDL_GameControllerClose(c);
    return;
  }
  for (int slot = 0; slot < Input::kMaxPads; ++slot) {
    // A slot that an injected pad occupies is passed over as well. Testing controllers_ covers
    // pads added in the same pump, whose connection is still in the queue.
    if (controllers_[slot] || input.pads_[slot].connected) continue;
    controllers_[slot] = c;
    instances_[slot] = instance;
    input.Queue({.kind = Input::Event::Kind::PadConnected, .id = slot, .down = true});
    Log::Info("gamepad {} connected: {}", slot + 1, SDL_GameControllerName(c));
    return;
  }
  // All slots are taken, so the pad is let go and its buttons are ignored.
  SDL_GameControllerClose(c);
}

void SdlEventPump::Disconnect(Input& input, int32_t instance) {
  int slot = SlotOf(instance);
  if (slot < 0) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(controllers_[slot]));
  controllers_[slot] = nullptr;
  instances_[slot] = -1;
  input.Queue({.kind = Input::Event::Kind::PadConnected, .id = slot, .down = false});
  Log::Info("gamepad {} disconnected", slot + 1);
}

void SdlEventPump::Pump(Input& input) {
  using Kind = Input::Event::Kind;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Acts at once instead of going through the queue, which is why closing the window still
        // works while a replay discards live events.
        Engine::Get().Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Engine::Get().Quit();
        // paused_ pairs the calls: repeated minimise events notify once, and a restore without an
        // earlier minimise does nothing.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused_) {
          paused_ = true;
          Engine::Get().NotifyPause(true);
        }
        if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) && paused_) {
          paused_ = false;
          Engine::Get().NotifyPause(false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        input.Queue({.kind = Kind::Key, .name = KeyName(e.key.keysym.sym), .down = e.type == SDL_KEYDOWN});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.Queue({.kind = Kind::Touch,
                     .id = 0,
                     .position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                     .phase = mouseDown_ ? TouchPhase::Began : TouchPhase::Ended});
        break;
      case SDL_MOUSEMOTION:
        // Motion without the button held is no touch, so hovering queues nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        input.Queue({.kind = Kind::Touch,
                     .id = 0,
                     .position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                     .phase = TouchPhase::Moved});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vec2 size = LogicalSize(e.tfinger.windowID);
        Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
        int id = TouchId(e.tfinger.fingerId);
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        // The id was looked up first, so the event still carries it. A new finger in the same pump
        // may get the same id; Input then holds back its Began until the next frame.
        if (phase == TouchPhase::Ended) fingers_.erase(e.tfinger.fingerId);
        input.Queue({.kind = Kind::Touch, .id = id, .position = at, .phase = phase});
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        Connect(input, e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        Disconnect(input, e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        int slot = SlotOf(e.cbutton.which);
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        // The slot is -1 for a pad that found no place, and SDL returns null for a button it has
        // no name for.
        if (slot < 0 || !name) break;
        input.Queue({.kind = Kind::PadButton, .id = slot, .name = name, .down = e.type == SDL_CONTROLLERBUTTONDOWN});
        break;
      }
      // Stick axis events end here too, since ReadSticks polls the axes instead.
      default:
        break;
    }
  }
}

void SdlEventPump::ReadSticks(Input& input) {
  for (int slot = 0; slot < Input::kMaxPads; ++slot) {
    auto* c = static_cast<SDL_GameController*>(controllers_[slot]);
    // A controller can have its slot before Input has applied the connection; its sticks wait
    // until then.
    if (!c || !input.pads_[slot].connected) continue;
    // Written straight into the pad, past the queue and Apply, so Input records stick changes in a
    // step of their own.
    input.pads_[slot].sticks[0] = DeadZone(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                           SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    input.pads_[slot].sticks[1] = DeadZone(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX),
                                           SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
  }
}

}  // namespace eng
