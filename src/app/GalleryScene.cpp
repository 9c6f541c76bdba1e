/*
 * Builds a single screen that shows the UI widgets, tweens and world-space renderers side by side,
 * registered as the scene "gallery". BuildGallery makes the canvas and a shared GalleryState, then
 * calls one builder per section; these place their widgets through the small helpers Rect, Box,
 * Text, MakeButton and Section. Button listeners and the animation timer hold the state and reach
 * widgets through handles, which they test because the widgets may be gone. The endless effects
 * are tweens whose completion callback starts the next leg.
 */
#include "app/GalleryScene.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Png.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace skirmora {

namespace {

using eng::Color;
using eng::Easing;
using eng::GameObject;
using eng::Label;
using eng::Ref;
using eng::TextAlign;
using eng::Tweens;
using eng::Vec2;

const Color kSection = Color::Hex(0x18202E, 0.9f);
const Color kInk = Color::Hex(0xF4F1EA);
const Color kMuted = Color::Hex(0x9AA7BA);
const Color kAccent = Color::Hex(0xF2B33D);
const Color kBlue = Color::Hex(0x2F8CFF);
const Color kGreen = Color::Hex(0x3CC66B);
const Color kRed = Color::Hex(0xE5484D);

// The sizes of this array and the next are written out. Too few initialisers would still compile
// but leave null names at the end, and a null cannot become the std::string that ShowAnimation
// makes.
constexpr std::array<const char*, 8> kAnimations = {"Idle_01", "Idle_02", "Walk", "Run",
                                                    "Jump",    "Attack",  "Win",  "Lose"};
// The last has no sprites in the character atlas: the figure falls back to plain sticks.
constexpr std::array<const char*, 5> kSkins = {"Char/char_default", "Char/char_spiderman", "Char/char_venom",
                                               "Char/char_naruto", "Char/nobody"};
constexpr float kAnimationSeconds = 2.5f;

// What the gallery's buttons and timers share; the callbacks hold it, so it goes with the scene.
// It holds only handles, which keeps the ownership one way.
struct GalleryState {
  int clicks = 0;
  // This index and the next one advance modulo the size of their arrays, so they stay valid when
  // names are added or removed.
  size_t animation = 0;
  size_t skin = 0;
  Ref<eng::Figure> figure;
  Ref<Label> status, clickCount, figureName, skinName;
  // Also carries the tween that times the animation change, so without it the figure does not
  // advance by itself.
  Ref<eng::UiImage> nextBar;
};

// Base of the helpers below. The position is local to the parent, so children move along with
// their section.
GameObject* Rect(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject* o = eng::Engine::Get().CreateObject(name, parent);
  o->AddComponent<eng::UiRect>()->sizeDelta = size;
  o->transform().SetLocalPosition(position);
  return o;
}

eng::Panel* Box(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                float cornerRadius = 0) {
  eng::Panel* p = Rect(parent, name, position, size)->AddComponent<eng::Panel>();
  p->color = color;
  p->cornerRadius = cornerRadius;
  return p;
}

Label* Text(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, Color color = kInk, TextAlign align = TextAlign::MiddleCenter) {
  Label* l = Rect(parent, name, position, size)->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  l->alignment = align;
  return l;
}

// The caption child is named after the button plus " Caption". Callers look it up by that name to
// change the text later, so the suffix must not change on its own.
eng::Button* MakeButton(GameObject* parent, const std::string& name, Vec2 position, const std::string& caption,
                        Color color) {
  eng::Panel* face = Box(parent, name, position, {380, 76}, color, 18);
  Text(&face->gameObject(), name + " Caption", {0, 0}, {360, 70}, caption, 34);
  return face->gameObject().AddComponent<eng::Button>();
}

// A dark rounded block with a heading; its children are placed from its centre.
GameObject* Section(GameObject* canvas, const std::string& title, Vec2 centre, Vec2 size) {
  GameObject* s = &Box(canvas, title + " Section", centre, size, kSection, 28)->gameObject();
  // The heading sits 42 below the top edge: a section 640 high puts it at y = 278, one 300 high at
  // 108.
  Text(s, title + " Heading", {0, size.y / 2 - 42}, {size.x - 40, 60}, title, 44, kAccent);
  return s;
}

// The status line keeps just the latest message; with no label alive the message is dropped.
void Say(GalleryState& state, const std::string& what) {
  if (state.status) state.status->text = what;
}

// Endless back-and-forth of a tween kind: each leg starts the next when it completes, and the
// chain stops by itself when the object goes away with the scene.
void SlideForever(GameObject& o, float from, float to, float seconds, std::optional<Easing> easing, bool realTime) {
  // The tween gets only its target and starts from where the object stands, so the caller must
  // place the object at the start position first. That position serves as the target of the way
  // back.
  eng::Tween t = Tweens::Get().MoveLocalX(o, to, seconds).SetRealTime(realTime);
  // Without a value the tween keeps the library's default easing, which is what the "Default" row
  // shows.
  if (easing) t.SetEase(*easing);
  Ref<GameObject> ref = &o;
  t.OnComplete([ref, from, to, seconds, easing, realTime] {
    // The ends are swapped for each leg: -10 to 190 is followed by 190 to -10.
    if (ref) SlideForever(*ref, to, from, seconds, easing, realTime);
  });
}

void PulseForever(GameObject& o, float big, float seconds) {
  Ref<GameObject> ref = &o;
  // The direction is read from the current scale instead of being passed along. With big = 1.3 the
  // scale goes 1, 1.3, 1 and so on. The threshold of 1.01 absorbs rounding, so big must be larger
  // than that or the object never shrinks back.
  Vec2 next = o.transform().localScale().x > 1.01f ? Vec2{1, 1} : Vec2{big, big};
  Tweens::Get().Scale(o, next, seconds).SetEase(Easing::ElasticInOut).OnComplete([ref, big, seconds] {
    if (ref) PulseForever(*ref, big, seconds);
  });
}

// Each round starts again at 0, so the fill jumps back to empty instead of running backwards as
// the sliding dots do.
void FillForever(eng::UiImage* image, float seconds, Easing easing) {
  Ref<eng::UiImage> ref = image;
  Tweens::Get()
      .Value(image->gameObject(), 0, 1, seconds, [ref](float v) { ref->SetFillAmount(v); })
      .SetEase(easing)
      .OnComplete([ref, seconds, easing] {
        if (ref) FillForever(ref.get(), seconds, easing);
      });
}

// Both ends are given to the tween, so unlike a slide it does not depend on the panel's present
// colour. They are swapped for the next leg.
void ColorForever(eng::Panel* panel, Color from, Color to, float seconds) {
  Ref<eng::Panel> ref = panel;
  Tweens::Get()
      .ColorTo(panel->gameObject(), from, to, seconds, [ref](Color c) { ref->color = c; })
      .OnComplete([ref, from, to, seconds] {
        if (ref) ColorForever(ref.get(), to, from, seconds);
      });
}

void CountForever(Label* label) {
  Ref<Label> ref = label;
  // Counts up in three seconds and starts over at 0. The format rounds, so 49.7 is shown as "Value
  // 50".
  Tweens::Get()
      .Value(label->gameObject(), 0, 100, 3, [ref](float v) { ref->text = fmt::format("Value {:.0f}", v); })
      .OnComplete([ref] {
        if (ref) CountForever(ref.get());
      });
}

// Each leg takes 4 seconds, so a full zoom out and back takes 8.
void ZoomForever(eng::Camera* camera, float from, float to) {
  Ref<eng::Camera> ref = camera;
  Tweens::Get()
      .Value(camera->gameObject(), from, to, 4, [ref](float size) { ref->orthographicSize = size; })
      .OnComplete([ref, from, to] {
        if (ref) ZoomForever(ref.get(), to, from);
      });
}

// Declared ahead because the timer and ShowAnimation call each other: showing an animation starts
// the timer, and the finished timer shows the next one.
void ShowAnimation(const std::shared_ptr<GalleryState>& state);

// The next animation comes when the bar under the figure has filled up (or at a press of the button).
void RestartAnimationTimer(const std::shared_ptr<GalleryState>& state) {
  if (!state->nextBar) return;
  GameObject& bar = state->nextBar->gameObject();
  // A button press can arrive while the bar is still filling. Without this the old tween would go
  // on beside the new one and switch the animation too early.
  Tweens::Get().Kill(bar);
  Ref<eng::UiImage> fill = state->nextBar;
  Tweens::Get().Value(bar, 0, 1, kAnimationSeconds, [fill](float v) { fill->SetFillAmount(v); }).OnComplete([state] {
    // Wraps around at the end: after index 7 comes (7 + 1) % 8 = 0.
    state->animation = (state->animation + 1) % kAnimations.size();
    ShowAnimation(state);
  });
}

// Common path for the timer, the button and the first display. Callers set state->animation
// beforehand; this function brings figure, label and timer in line with it.
void ShowAnimation(const std::shared_ptr<GalleryState>& state) {
  // A std::string, so that the comparisons below look at the text and not at pointers.
  std::string name = kAnimations[state->animation];
  if (state->figure) state->figure->SetAnimation(name, name != "Attack" && name != "Lose");
  if (state->figureName) state->figureName->text = name;
  RestartAnimationTimer(state);
}

eng::Image MakeAvatar() {
  // Drawn, encoded and decoded again, so the picture shown went through the PNG path as a
  // downloaded profile picture does.
  constexpr int kSide = 64;
  // Four bytes per pixel, 64 * 64 * 4 = 16384 in total, stored row by row.
  eng::Image image{kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // 31.5 is the middle of the indices 0 to 63, so dx and dy run evenly from about -0.98 to
      // 0.98.
      float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 32;
      float r = std::sqrt(dx * dx + dy * dy);
      // Two small rectangles around dx = -0.3 and dx = 0.3, at dy = -0.2. The smile is the part of
      // a ring of radius 0.5 where dy is above 0.2, so low row numbers are the top of the face.
      bool eye = (std::fabs(dx + 0.3f) < 0.09f || std::fabs(dx - 0.3f) < 0.09f) && std::fabs(dy + 0.2f) < 0.12f;
      bool smile = std::fabs(r - 0.5f) < 0.06f && dy > 0.2f;
      uint8_t* p = &image.rgba[(y * kSide + x) * 4];
      // The shading stays within a byte even in the corners, where r is about 1.39: red falls to
      // about 128, green to about 106 and blue rises to about 227. Steeper factors could leave the
      // range, and converting such a float to uint8_t is undefined.
      p[0] = static_cast<uint8_t>(eye || smile ? 30 : 240 - 80 * r);
      p[1] = static_cast<uint8_t>(eye || smile ? 30 : 190 - 60 * r);
      p[2] = static_cast<uint8_t>(eye || smile ? 50 : 60 + 120 * r);
      // Cuts the square to a disc by making the pixels from r = 0.98 outwards fully transparent.
      p[3] = r < 0.98f ? 255 : 0;
    }
  // If decoding fails the result is an empty image, not an error.
  return eng::Png::Decode(eng::Png::Encode(image)).value_or(eng::Image{});
}

void BuildButtons(GameObject* canvas, const std::shared_ptr<GalleryState>& state) {
  GameObject* s = Section(canvas, "Buttons", {-715, 150}, {450, 640});

  eng::Button* normal = MakeButton(s, "Button Normal", {0, 180}, "Press me", kBlue);
  normal->AddListener([state] {
    ++state->clicks;
    if (state->clickCount) state->clickCount->text = fmt::format("Clicks: {}", state->clicks);
    Say(*state, "Pressed Button Normal");
  });

  eng::Button* disabled = MakeButton(s, "Button Disabled", {0, 80}, "Disabled", kBlue);
  disabled->interactable = false;
  // The listener is attached although the button starts disabled, so it is in place once the
  // toggle below enables the button.
  disabled->AddListener([state] { Say(*state, "Pressed Button Disabled"); });

  eng::Button* pressedLook = MakeButton(s, "Button Pressed Look", {0, -20}, "Pressed look", kBlue);
  pressedLook->normalColor = pressedLook->pressedColor;  // held down for good, to show the look

  eng::Button* swap = MakeButton(s, "Button Sprite Swap", {0, -120}, "Sprite swap", {1, 1, 1, 1});
  GameObject& swapObject = swap->gameObject();
  // MakeButton already put a Panel on this object. It is switched off so that the sprite image
  // added next is the button's visible face.
  swapObject.GetComponent<eng::Panel>()->SetEnabled(false);
  auto* face = swapObject.AddComponent<eng::UiImage>();
  face->sprite = eng::Atlas::Lookup("ui/button");
  // The button must be pointed at the new image, because the graphic it was made with is now
  // disabled.
  swap->targetGraphic = face;
  swap->transition = eng::Button::Transition::SpriteSwap;
  swap->pressedSprite = eng::Atlas::Lookup("ui/button_green");
  swap->AddListener([state] { Say(*state, "Pressed Button Sprite Swap"); });

  eng::Button* toggle = MakeButton(s, "Toggle Disabled", {0, -220}, "Enable the one above", kGreen);
  Ref<eng::Button> target = disabled;
  // Relies on the child name that MakeButton gives the caption. The result of the lookup is used
  // at once, so a name that does not match would dereference null.
  Ref<Label> caption = toggle->gameObject().FindChild("Toggle Disabled Caption")->GetComponent<Label>();
  Ref<Label> targetCaption = disabled->gameObject().FindChild("Button Disabled Caption")->GetComponent<Label>();
  toggle->AddListener([state, target, caption, targetCaption] {
    if (!target) return;
    // The flag is flipped first and the texts below read the new value: once the button is
    // enabled, the toggle offers "Disable it again".
    target->SetInteractable(!target->interactable);
    if (caption) caption->text = target->interactable ? "Disable it again" : "Enable the one above";
    if (targetCaption) targetCaption->text = target->interactable ? "Enabled" : "Disabled";
    Say(*state, target->interactable ? "Enabled Button Disabled" : "Disabled Button Disabled");
  });

  // Set after the listeners were added, which is fine because they read the state when pressed,
  // not when registered.
  state->clickCount = Text(s, "Clicks", {0, -292}, {400, 50}, "Clicks: 0", 34, kMuted);
}

void BuildText(GameObject* canvas) {
  GameObject* s = Section(canvas, "Text", {-240, 150}, {460, 640});
  Text(s, "Latin", {0, 200}, {420, 60}, "The quick brown fox", 40);
  Text(s, "CJK Start", {0, 125}, {420, 70}, "开始回合", 56);
  Text(s, "CJK Free", {0, 50}, {420, 70}, "免费", 56, kAccent);
  Text(s, "Rich", {0, -35}, {420, 90}, "X<size=45>2</size> REWARD", 70, kGreen);
  Text(s, "Colour Tags", {0, -105}, {420, 50}, "<color=#E5484D>red</color> and <color=#2F8CFF>blue</color>", 36);
  const std::array<std::pair<const char*, TextAlign>, 3> aligns = {std::pair{"UpperLeft", TextAlign::UpperLeft},
                                                                   {"MiddleCenter", TextAlign::MiddleCenter},
                                                                   {"LowerRight", TextAlign::LowerRight}};
  // The boxes land at y = -170, -234 and -298. They are 56 high, so a step of 64 leaves 8 between
  // them.
  float y = -170;
  for (auto [name, align] : aligns) {
    // The label is almost as large as its box, so the text visibly moves to the corner or middle
    // that its alignment names.
    eng::Panel* box = Box(s, std::string("Align ") + name, {0, y}, {400, 56}, Color::Hex(0x2A3446), 8);
    Text(&box->gameObject(), std::string("Align ") + name + " Text", {0, 0}, {390, 50}, name, 26, kInk, align);
    y -= 64;
  }
}

void BuildImages(GameObject* canvas) {
  GameObject* s = Section(canvas, "Images", {250, 150}, {460, 640});
  // Background and fill share the same place and size, so the part not yet filled shows the
  // background.
  Rect(s, "Health Back", {0, 205}, {400, 50})->AddComponent<eng::UiImage>()->sprite = eng::Atlas::Lookup("ui/bar_bg");
  auto* health = Rect(s, "Health Fill", {0, 205}, {400, 50})->AddComponent<eng::UiImage>();
  health->sprite = eng::Atlas::Lookup("ui/bar_fill");
  health->color = kGreen;
  // Starts out empty; from here on FillForever drives the amount.
  health->fill = {eng::FillMethod::Horizontal, 0, 0, true};
  FillForever(health, 2, Easing::QuadOut);
  Text(s, "Health Caption", {0, 160}, {400, 40}, "horizontal fill", 26, kMuted);

  struct Radial {
    const char* name;
    const char* sprite;  // null: a plain box
    int origin;
    bool clockwise;
    float x;
    Color color;
  };
  // Origin and direction differ per row to show the variants: as the caption below says, 2 starts
  // at the top and 0 at the bottom.
  const Radial radials[] = {{"Cooldown Fill", nullptr, 2, true, -140, kBlue},
                            {"Radial Bottom Fill", "basic/circle", 0, false, 0, kAccent},
                            {"Sprite Fill", "ui/star", 3, true, 140, {1, 1, 1, 1}}};
  for (const Radial& r : radials) {
    Box(s, std::string(r.name) + " Back", {r.x, 65}, {120, 120}, Color::Hex(0x0E131C), 16);
    auto* image = Rect(s, r.name, {r.x, 65}, {120, 120})->AddComponent<eng::UiImage>();
    // The first row has no sprite and leaves the image without one, which shows the radial fill on
    // a plain box.
    if (r.sprite) image->sprite = eng::Atlas::Lookup(r.sprite);
    image->color = r.color;
    image->fill = {eng::FillMethod::Radial360, 0, r.origin, r.clockwise};
    FillForever(image, 3, Easing::Linear);
  }
  Text(s, "Radial Caption", {0, -10}, {420, 40}, "radial: box top cw, circle bottom ccw, star", 24, kMuted);

  auto* sword = Rect(s, "Sprite Aspect", {-140, -95}, {130, 110})->AddComponent<eng::UiImage>();
  sword->sprite = eng::Atlas::Lookup("weapons/sword");
  // The rectangle is 130 by 110, and the sword keeps its own proportions inside it instead of
  // being stretched.
  sword->preserveAspect = true;
  auto* avatar = Rect(s, "Raw Image", {0, -95}, {110, 110})->AddComponent<eng::RawImage>();
  avatar->SetImage(MakeAvatar());
  Box(s, "Rounded Panel", {140, -95}, {120, 110}, kRed, 30);
  Text(s, "Sprite Caption", {-140, -168}, {150, 36}, "sprite", 24, kMuted);
  Text(s, "Raw Caption", {0, -168}, {150, 36}, "raw image", 24, kMuted);
  Text(s, "Panel Caption", {140, -168}, {150, 36}, "panel", 24, kMuted);

  // Each name serves both as the object's name and as the atlas entry under "ui/". Seven icons at
  // a step of 60 run from x = -180 to 180; they are 50 wide, which leaves gaps of 10.
  const char* icons[] = {"coin", "gem", "heart", "star", "lock", "chest", "video"};
  float x = -180;
  for (const char* icon : icons) {
    Rect(s, std::string("Icon ") + icon, {x, -245}, {50, 50})->AddComponent<eng::UiImage>()->sprite =
        eng::Atlas::Lookup(std::string("ui/") + icon);
    x += 60;
  }
}

void BuildTweens(GameObject* canvas, const std::shared_ptr<GalleryState>& state) {
  GameObject* s = Section(canvas, "Tweens", {715, 150}, {430, 640});
  struct Row {
    const char* name;
    std::optional<Easing> easing;
    bool realTime;
  };
  // The rows share the same distance and duration, so the dots differ just by easing. The last one
  // runs in real time and is meant to keep moving while the time scale is 0.
  const Row rows[] = {{"Linear", Easing::Linear, false},    {"Quad In", Easing::QuadIn, false},
                      {"Quad Out", Easing::QuadOut, false}, {"Elastic In-Out", Easing::ElasticInOut, false},
                      {"Default", std::nullopt, false},     {"Real time", Easing::Linear, true}};
  float y = 215;
  for (const Row& r : rows) {
    Text(s, std::string(r.name) + " Name", {-110, y}, {190, 40}, r.name, 26, kMuted, TextAlign::MiddleLeft);
    // Centred at 90 and 200 wide, the track reaches from -10 to 190. These are the ends of the
    // dot's slide below, so the numbers must change together.
    Box(s, std::string(r.name) + " Track", {90, y}, {200, 4}, Color::Hex(0x3A465A));
    GameObject& dot =
        Box(s, std::string(r.name) + " Dot", {-10, y}, {26, 26}, r.realTime ? kGreen : kAccent, 13)->gameObject();
    SlideForever(dot, -10, 190, 1.5f, r.easing, r.realTime);
    y -= 52;
  }
  GameObject& pulse = Box(s, "Scale Pulse", {-130, -135}, {70, 70}, kBlue, 12)->gameObject();
  PulseForever(pulse, 1.3f, 0.9f);
  ColorForever(Box(s, "Color Cycle", {-20, -135}, {70, 70}, kRed, 12), kRed, kGreen, 1.2f);
  CountForever(Text(s, "Value Counter", {110, -135}, {170, 50}, "Value 0", 30));

  eng::Button* pause = MakeButton(s, "Pause Time", {0, -240}, "Pause time", kGreen);
  Ref<Label> caption = pause->gameObject().FindChild("Pause Time Caption")->GetComponent<Label>();
  pause->AddListener([state, caption] {
    eng::Engine& engine = eng::Engine::Get();
    // Names the state about to be entered: if time is running now, this press pauses it.
    bool paused = engine.time.timeScale > 0;
    // The time scale belongs to the whole engine, not to this section. Resuming sets it to 1,
    // whatever it was before the pause.
    engine.SetTimeScale(paused ? 0 : 1);
    if (caption) caption->text = paused ? "Resume time" : "Pause time";
    Say(*state, paused ? "Time scale 0" : "Time scale 1");
  });
}

void BuildFigureAndAnimator(GameObject* canvas, const std::shared_ptr<GalleryState>& state) {
  GameObject* s = Section(canvas, "Figure", {-600, -360}, {680, 300});
  // Moves the heading sideways only, since 108 is the height Section already gave it. It then
  // lines up with the labels and buttons to the right of the figure.
  s->FindChild("Figure Heading")->transform().SetLocalPosition({80, 108});
  auto* figure = Rect(s, "Figure", {-200, -125}, {160, 240})->AddComponent<eng::Figure>();
  // With the pivot at the bottom centre, the position marks where the figure stands: y = -125 is
  // 25 above the section's lower edge.
  figure->gameObject().GetComponent<eng::UiRect>()->pivot = {0.5f, 0};
  figure->SetSkin(kSkins[0]);
  state->figure = figure;
  state->figureName = Text(s, "Figure Name", {80, 62}, {300, 50}, kAnimations[0], 40);
  state->skinName = Text(s, "Skin Name", {80, 24}, {300, 40}, kSkins[0], 28, kMuted);
  Box(s, "Next Back", {80, -6}, {300, 10}, Color::Hex(0x0E131C), 5);
  auto* bar = Rect(s, "Next Bar", {80, -6}, {300, 10})->AddComponent<eng::UiImage>();
  bar->color = kAccent;
  bar->fill = {eng::FillMethod::Horizontal, 0, 0, true};
  // Must be set before ShowAnimation runs at the end of the section, or the timer finds no bar and
  // the automatic change never begins.
  state->nextBar = bar;

  eng::Button* next = MakeButton(s, "Next Animation", {80, -50}, "Next animation", kBlue);
  // At 0.8 the button measures 304 by 60.8, so two of them fit 64 apart without touching.
  next->gameObject().transform().SetLocalScale({0.8f, 0.8f});
  next->AddListener([state] {
    state->animation = (state->animation + 1) % kAnimations.size();
    // This also restarts the timer, so an animation chosen by hand gets its full 2.5 seconds.
    ShowAnimation(state);
    Say(*state, "Pressed Next Animation");
  });
  eng::Button* skin = MakeButton(s, "Next Skin", {80, -114}, "Next skin", kBlue);
  skin->gameObject().transform().SetLocalScale({0.8f, 0.8f});
  skin->AddListener([state] {
    state->skin = (state->skin + 1) % kSkins.size();
    if (state->figure) {
      state->figure->SetSkin(kSkins[state->skin]);
      // Comes after SetSkin so that the reset applies to the new skin. The animation index and the
      // timer are left alone.
      state->figure->SetToSetupPose();
    }
    if (state->skinName) state->skinName->text = kSkins[state->skin];
    Say(*state, "Pressed Next Skin");
  });
  // Starts the cycle, now that the figure, the name label and the bar are in the state.
  ShowAnimation(state);

  // The popup is a template, animated by a controller from content.
  GameObject* popup = eng::ObjectTemplate::Instantiate("ui/gallery_popup.json", canvas);
  // The template must have its Animator on the root object, as the pointer is used without a test.
  auto* animator = popup->GetComponent<eng::Animator>();
  Ref<eng::Animator> ref = animator;
  // Once "Show" has ended the popup goes on to "Pulse", also after it was hidden and shown again.
  // The end of any other state is ignored here. The callback is set before the first Play so that
  // it cannot miss that end.
  animator->onStateEnd = [ref](const std::string& ended) {
    if (ref && ended == "Show") ref->Play("Pulse");
  };
  animator->Play("Show");
  eng::Button* toggle = MakeButton(canvas, "Popup Toggle", {-50, -470}, "Hide / show", kBlue);
  toggle->gameObject().transform().SetLocalScale({0.8f, 0.8f});
  toggle->AddListener([ref, state] {
    if (!ref) return;
    // "Hide" counts as hidden too, so a press while the popup is still disappearing brings it
    // back.
    bool hidden = ref->currentState() == "Hide" || ref->currentState() == "Hidden";
    ref->Play(hidden ? "Show" : "Hide");
    Say(*state, hidden ? "Popup shown" : "Popup hidden");
  });
}

void BuildSafeArea(GameObject* canvas) {
  GameObject* area = Rect(canvas, "Safe Area", {0, 0}, {0, 0});
  area->AddComponent<eng::SafeArea>();
  struct Edge {
    const char* name;
    Vec2 anchorMin, anchorMax, size;
  };
  // Each strip stretches along one side of the area through its anchors and has a fixed thickness
  // of 6. The top one runs from (0, 1) to (1, 1), and its size of 0 in x adds nothing to that
  // width.
  const Edge edges[] = {{"Safe Top", {0, 1}, {1, 1}, {0, 6}},
                        {"Safe Bottom", {0, 0}, {1, 0}, {0, 6}},
                        {"Safe Left", {0, 0}, {0, 1}, {6, 0}},
                        {"Safe Right", {1, 0}, {1, 1}, {6, 0}}};
  for (const Edge& e : edges) {
    eng::Panel* p = Box(area, e.name, {0, 0}, e.size, kAccent.WithAlpha(0.7f));
    // The strips lie on the same canvas as the buttons and must not catch presses.
    p->raycastTarget = false;
    p->gameObject().GetComponent<eng::UiRect>()->SetAnchors(e.anchorMin, e.anchorMax);
  }
  Label* label = Text(area, "Safe Caption", {0, 0}, {620, 36}, "safe area (--set safe_area_insets=l,t,r,b)", 22,
                      kAccent, TextAlign::UpperCenter);
  auto* r = label->gameObject().GetComponent<eng::UiRect>();
  // Anchors and pivot are both at the top centre, so the caption hangs from the upper edge of the
  // safe area and follows it when the insets change.
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  r->pivot = {0.5f, 1};
  label->gameObject().transform().SetLocalPosition({120, -10});
}

// World-space things in the lower right, where no panel covers them: canvas units are 108 to a
// world unit on the gallery's camera (orthographic size 5).
void BuildWorld(GameObject* canvas) {
  eng::Engine& engine = eng::Engine::Get();
  GameObject* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->orthographicSize = 5;
  // The 108 canvas units per world unit hold exactly only at size 5; at 5.2 it is about 104, so
  // world objects shift slightly against the panels.
  ZoomForever(camera, 5, 5.2f);

  Text(canvas, "World Caption", {545, -200}, {760, 40}, "world: sprites, line, particles, figure, camera zoom", 26,
       kMuted);

  auto sprite = [&](const char* name, const char* path, Vec2 at, float scale, float rotation) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({scale, scale});
    o->transform().SetLocalRotation(rotation);
    o->AddComponent<eng::SpriteRenderer>()->sprite = eng::Atlas::Lookup(path);
  };
  // At size 5 this position is 1.8 * 108 = 194 units to the right of the canvas centre and 2.6 *
  // 108 = 281 below it.
  sprite("World Sword", "weapons/sword", {1.8f, -2.6f}, 0.75f, 20);
  sprite("World Hammer", "weapons/hammer", {1.8f, -4.0f}, 0.7f, -10);

  auto* line = engine.CreateObject("World Line")->AddComponent<eng::LineRenderer>();
  line->positions = {{4.3f, -4.5f}, {4.7f, -2.6f}, {5.1f, -4.0f}, {5.5f, -2.4f}, {5.9f, -3.6f}};
  line->startColor = kAccent;
  line->endColor = kBlue;
  line->startWidth = 0.18f;
  line->endWidth = 0.06f;
  line->roundCorners = true;

  GameObject* sparks = engine.CreateObject("World Sparks");
  sparks->transform().SetPosition({6.7f, -4.6f});
  auto* particles = sparks->AddComponent<eng::ParticleSystem>();
  particles->looping = true;
  // There is no burst, just a steady stream. At 45 per second and lifetimes of 0.5 to 1 second,
  // roughly 23 to 45 particles are alive at once.
  particles->burstCount = 0;
  particles->rateOverTime = 45;
  particles->startSpeed = {2.0f, 3.5f};
  particles->startLifetime = {0.5f, 1.0f};
  particles->startSize = {0.08f, 0.18f};
  particles->startColor = kAccent;
  particles->spreadAngle = 50;
  particles->gravityModifier = 0.3f;
  particles->endSizeFactor = 0.3f;

  GameObject* hero = engine.CreateObject("World Figure");
  hero->transform().SetPosition({8.0f, -4.75f});
  hero->transform().SetLocalScale({-0.75f, 0.75f});  // mirrored: facing the panels
  // This figure is not entered in the gallery state, so the animation and skin buttons leave it as
  // it is.
  auto* figure = hero->AddComponent<eng::Figure>();
  figure->SetSkin("Char/char_venom");
  figure->SetAnimation("Idle/Idle", true);
}

void BuildGallery() {
  eng::Engine& engine = eng::Engine::Get();
  // Every field is in place before any component starts (particles, animators, safe area).
  eng::Engine::BuildBatch batch(engine);
  // The local pointer ends with this function; afterwards the copies held by listeners and the
  // timer keep the state alive.
  auto state = std::make_shared<GalleryState>();
  GameObject* canvas = engine.CreateObject("Gallery Canvas");
  canvas->AddComponent<eng::Canvas>();
  BuildSafeArea(canvas);
  Text(canvas, "Title", {-290, 505}, {1300, 70}, "Skirmora UI gallery", 56, kInk, TextAlign::MiddleLeft);
  // Stored before the sections are built, so the label is there for whatever their listeners
  // report.
  state->status = Text(canvas, "Status", {600, 505}, {640, 60}, "Press a button", 34, kAccent, TextAlign::MiddleRight);
  BuildButtons(canvas, state);
  BuildText(canvas);
  BuildImages(canvas);
  BuildTweens(canvas, state);
  BuildFigureAndAnimator(canvas, state);
  BuildWorld(canvas);
}

}  // namespace

// BuildGallery takes no argument and fetches the engine through Engine::Get(), so the engine given
// here must be that same one.
void RegisterGalleryScene(eng::Engine& engine) {
  engine.RegisterScene("gallery", BuildGallery);
}

}  // namespace skirmora
