/*
 * Turns presses, keys and button calls into a focused card, and slides and scales the cards toward
 * it. The focus is held in pageCount and side together; Earlier, Later and Focus change them, set
 * target_ to the new page and zero timer_, which starts the slide. OnFrame first moves position_
 * toward -target_, then reads the pointer, which may override that position, then the keys, and
 * lays the cards out last so that they show the frame's final state.
 */
#include "collection/CreateProfile.h"

#include <algorithm>
#include <cmath>

#include "collection/UICharacterManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "screens/common/ScreenBinding.h"
#include "session/Manager.h"

namespace {

constexpr float kSlideSeconds = 0.333f;

// The list is the caller's, kept from frame to frame, so the idle screen allocates nothing.
void SetAlpha(eng::GameObject& card, float alpha, std::vector<eng::UiImage*>& images) {
  card.GetComponentsInChildren(images, true);
  for (eng::UiImage* image : images) image->color.a = alpha;
}

}  // namespace

void CreateProfile::Load(eng::FieldReader& fields) {
  fields.Read("swipeThrustHold", swipeThrustHold);
  fields.Read("spaceBetweenProfileImages", spaceBetweenProfileImages);
  fields.ReadNumber("wide", wide, 1, 4000);
  fields.ReadNumber("scaleIn", scaleIn, 0.05f, 4);
  fields.ReadNumber("scaleOut", scaleOut, 0.05f, 4);
  for (eng::GameObject* o : screens::ReadObjectList(fields, "introImages")) introImages.emplace_back(o);
  if (swipeThrustHold < 1) fields.Fail("swipeThrustHold", "a distance of one or more");
  if (spaceBetweenProfileImages < 0) fields.Fail("spaceBetweenProfileImages", "a gap of zero or more");
}

void CreateProfile::OnCreated() {
  window_ = gameObject().GetComponent<eng::UiRect>();
  strip_ = gameObject().FindChild("Profile Strip");
  if (!strip_ || !window_) throw eng::ContentError("ui/Collection.json", gameObject().name(), "a Profile Strip child");
  // Card 0 keeps its own picture; the others show their fighter.
  const auto& ids = Manager::Instance()->setting.listIdCharacter;
  const std::string& atlas = Manager::Instance()->characterAtlas;
  // The bound is the shorter of the two lists, so a card without a fighter keeps its own picture,
  // and a fighter without a card is skipped.
  for (size_t i = 1; i < introImages.size() && i < ids.size(); ++i) {
    eng::GameObject& card = *introImages[i];
    card.transform().SetLocalPosition({Page() * static_cast<float>(i), 0});
    if (!card.children().empty())
      if (auto* image = card.children().front()->GetComponent<eng::UiImage>()) image->SetSprite(atlas + "/" + ids[i]);
  }
  // A dt of 1 makes grow 1 in Layout, so the cards start at their final scales instead of easing
  // in.
  Layout(1);
}

void CreateProfile::OnFrame() {
  float dt = engine().time.deltaTime;
  // The lerp restarts from the current position each frame with a growing share, 0.3 at 0.1 s, and
  // closes in on the page before it is snapped there. Once the slide is over, an armed press keeps
  // the position to itself.
  timer_ += dt;
  if (timer_ < kSlideSeconds)
    position_ = std::lerp(position_, -target_, std::min(1.0f, 3 * timer_));
  else if (!armed_)
    position_ = -target_;  // the slide ends on its page
  Pointer();
  Keys();
  Layout(dt);
}

void CreateProfile::Pointer() {
  eng::Input* in = eng::Input::Get();
  if (!in || !window_) return;
  for (const eng::Touch& t : in->touches()) {
    if (t.id != 0) continue;
    std::optional<eng::Vec2> at = window_->ScreenToLocal(t.position);
    if (!at) continue;
    if (t.phase == eng::TouchPhase::Began) {
      // Only a press that starts over the window arms a swipe.
      armed_ = window_->ContainsScreenPoint(t.position);
      startX_ = at->x;
      drag_ = 0;
      lastPosition_ = position_;
      continue;
    }
    if (!armed_) continue;
    drag_ = at->x - startX_;
    if (t.phase == eng::TouchPhase::Ended) {
      armed_ = false;
      timer_ = 0;  // too short: slide back
      continue;
    }
    // The strip follows the pointer from where it stood at the press; past swipeThrustHold the
    // press is disarmed, so one press turns one page at most.
    position_ = lastPosition_ + drag_;
    if (std::abs(drag_) <= static_cast<float>(swipeThrustHold)) continue;
    armed_ = false;
    lastPosition_ = position_;
    if (drag_ > 0)
      Earlier();
    else if (Focused() < Cards() - 1)
      Later();
    else
      timer_ = 0;  // past the last card: back to it
  }
}

void CreateProfile::Keys() {
  eng::Input* in = eng::Input::Get();
  UICharacterManager* screen = UICharacterManager::Find();
  if (!in || !screen || !screen->popupShown() || screen->openList() != UICharacterManager::List::Character) return;
  // The arrows move the button focus, so cards turn with the page keys, Q and E, and the shoulders.
  bool previous = in->KeyPressed("pageup") || in->KeyPressed("q");
  bool next = in->KeyPressed("pagedown") || in->KeyPressed("e");
  for (int pad = 0; pad < in->GamepadCount(); ++pad) {
    previous = previous || in->GamepadButtonPressed(pad, "leftshoulder");
    next = next || in->GamepadButtonPressed(pad, "rightshoulder");
  }
  if (previous && !next) ButtonLeft();
  if (next && !previous) ButtonRight();
}

void CreateProfile::Layout(float dt) {
  if (strip_) strip_->transform().SetLocalPosition({0, 0});
  int focused = Focused();
  float half = window_ ? window_->Size().x / 2 : wide;
  // At 60 frames a second grow is about 0.083, so a card at 0.72 heading for 1 moves to about
  // 0.743 in one frame.
  float grow = std::min(1.0f, 5 * dt);
  for (int i = 0; i < Cards(); ++i) {
    eng::GameObject& card = *introImages[static_cast<size_t>(i)];
    float x = position_ + Page() * static_cast<float>(i);
    card.transform().SetLocalPosition({x, 0});
    card.SetActive(std::abs(x) <= half);
    float want = i == focused ? scaleIn : scaleOut;
    float now = card.transform().localScale().x;
    float scale = now + (want - now) * grow;
    card.transform().SetLocalScale({scale, scale});
    SetAlpha(card, i == focused ? 1 : 0.5f, images_);
  }
}

void CreateProfile::Earlier() {
  // Reached with side left and card 0 in focus; the strip just slides back, with no new preview.
  if (pageCount == 0) {
    target_ = 0;
    timer_ = 0;
    return;
  }
  // After a move right pageCount is one past the focused card, hence two off: card 2 in focus
  // means pageCount 3, which becomes 1. From card 0 it would reach -1, so the next line clamps it.
  pageCount -= side == "right" ? 2 : 1;
  pageCount = std::max(pageCount, 0);
  side = "left";
  target_ = Page() * static_cast<float>(pageCount);
  timer_ = 0;
  Select(pageCount);
}

void CreateProfile::Later() {
  // Brings pageCount back to one past the focused card: focus 1 with side left goes 1 to 2, the
  // target is page 2, and the last increment leaves 3 with side right. Nothing here stops at the
  // last card; the callers check that.
  if (side == "left") ++pageCount;
  target_ = Page() * static_cast<float>(pageCount);
  ++pageCount;
  side = "right";
  timer_ = 0;
  Select(pageCount - 1);
}

void CreateProfile::ButtonLeft() {
  if (Focused() > 0) Earlier();
}

void CreateProfile::ButtonRight() {
  if (Focused() < Cards() - 1) Later();
}

void CreateProfile::Focus(int index) {
  if (index < 0 || index >= Cards()) return;
  side = "right";
  pageCount = index + 1;
  target_ = Page() * static_cast<float>(index);
  timer_ = 0;
}

void CreateProfile::ButtonSelectCharacter(int index) {
  Focus(index);
  Select(index);
}

void CreateProfile::Select(int index) {
  if (UICharacterManager* screen = UICharacterManager::Find()) screen->ButtonSelectCharacter(index);
}
