/*
 * Builds the objects of a house ad in code and passes the player's dismissal back to
 * HouseAdService. Open makes a root that survives scene loads, with its own canvas, then fills in
 * either the banner strip or a card over a backdrop. Buttons and OnFrame only call the service's
 * Close and Skip; the service decides whether that applies and destroys the view. The view holds a
 * plain pointer to the service, and the listeners a reference, so the service must outlive it.
 */
#include "platform/services/HouseAdView.h"

#include <cmath>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/HouseAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"

namespace eng {

namespace {

const Color kBackdrop = Color::Hex(0x0B0F16, 0.96f);
const Color kCard = Color::Hex(0x22324A);
const Color kAccent = Color::Hex(0xF2A531);
const Color kInk = Color::Hex(0xF4F1EA);
const Color kMuted = Color::Hex(0xA7B0BF);
const Color kButton = Color::Hex(0x3B4F6E);

GameObject* Rect(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject* o = Engine::Get().CreateObject(name, parent);
  o->AddComponent<UiRect>()->sizeDelta = size;
  o->transform().SetLocalPosition(position);
  return o;
}

// A radius of 0, the default, leaves the corners square.
Panel* Box(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color, float radius = 0) {
  Panel* p = Rect(parent, name, position, size)->AddComponent<Panel>();
  p->color = color;
  p->cornerRadius = radius;
  return p;
}

Label* Text(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, Color color) {
  Label* l = Rect(parent, name, position, size)->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  return l;
}

// The caption is a child of the face and has the same size, so it covers the whole button. The
// caller adds the listener to the Button returned.
Button* MakeButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& caption) {
  Panel* face = Box(parent, name, position, size, kButton, 20);
  Text(&face->gameObject(), name + " Caption", {0, 0}, size, caption, 38, kInk);
  return face->gameObject().AddComponent<Button>();
}

}  // namespace

HouseAdView* HouseAdView::Open(Kind kind, HouseAdService& service) {
  Engine& engine = Engine::Get();
  Engine::BuildBatch batch(engine);
  GameObject* root = engine.CreateObject(kind == Kind::Banner ? "House Banner" : "House Ad");
  root->DontDestroyOnLoad();
  Canvas* canvas = root->AddComponent<Canvas>();
  // The banner sits one step lower, at 999 against 1000, so a full-screen ad covers it.
  canvas->overlayOrder = kind == Kind::Banner ? kOverlayOrder - 1 : kOverlayOrder;
  auto* view = root->AddComponent<HouseAdView>();
  view->service_ = &service;

  if (kind == Kind::Banner) {
    GameObject* strip = Rect(root, "House Banner Strip", {0, 0}, {960, 120});
    UiRect* rect = strip->GetComponent<UiRect>();
    // Both anchors are at the middle of the bottom edge, and the pivot below is the strip's own
    // bottom centre, so the strip stands on that edge and grows upward by its 120 units.
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->pivot = {0.5f, 0};
    strip->AddComponent<Panel>()->color = kCard;
    // A child's position is from its parent's centre, whatever the parent's pivot.
    Text(strip, "House Banner Text", {0, 0}, {920, 100}, "SKIRMORA  -  duel a friend in Two Player mode", 40, kInk);
    return view;
  }

  GameObject* backdrop = Rect(root, "House Ad Backdrop", {0, 0}, {0, 0});
  // The zero size given above does not matter: the backdrop is stretched over its parent.
  backdrop->GetComponent<UiRect>()->Stretch();
  backdrop->AddComponent<Panel>()->color = kBackdrop;
  GameObject* card = &Box(root, "House Ad Card", {0, 0}, {1200, 700}, kCard, 36)->gameObject();
  Text(card, "House Ad Tag", {-470, 300}, {220, 50}, "House ad", 30, kMuted);
  Text(card, "House Ad Title", {0, 170}, {1100, 150}, "SKIRMORA", 130, kAccent);
  if (kind == Kind::Interstitial) {
    Text(card, "House Ad Body", {0, -40}, {1100, 200},
         "Two fighters, one stick each.\nChallenge a friend on one screen in Two Player mode!", 46, kInk);
    Text(card, "House Ad Hint", {0, -250}, {1100, 60}, "Tap X to return to the game", 34, kMuted);
    // Positions count from the card's centre. The card reaches 600 across and 350 up, and this
    // button ends at 520 + 55 = 575 and 270 + 55 = 325, which leaves a margin of 25 on both sides.
    Button* close = MakeButton(card, "House Ad Close", {520, 270}, {110, 110}, "X");
    close->AddListener([&service] { service.Close(); });
  } else {
    Text(card, "House Ad Body", {0, -20}, {1100, 120}, "Watch to the end for your reward.", 46, kInk);
    // Left empty here; OnFrame writes the text from the service's clock.
    view->countdown_ = Text(card, "House Ad Countdown", {0, -150}, {600, 90}, "", 56, kAccent);
    Button* skip = MakeButton(card, "House Ad Skip", {380, -280}, {380, 90}, "Skip (no reward)");
    skip->AddListener([&service] { service.Skip(); });
  }
  return view;
}

void HouseAdView::OnFrame() {
  // Keyboard and gamepad players close the ad as the back button does on a phone.
  if (Input* input = Input::Get()) {
    bool dismiss = input->BackPressed() || input->KeyPressed("return") || input->GamepadButtonPressed(0, "b") ||
                   input->GamepadButtonPressed(0, "start");
    if (dismiss) {
      // Both are called without asking which ad is open, since each ignores the call unless its
      // own kind is showing. With only a banner up, neither does anything.
      service_->Close();  // an interstitial
      service_->Skip();   // a rewarded video, which then pays nothing
      return;
    }
  }
  // Set only for a rewarded video. Rounding up shows 4.2 seconds as 5, so 0 appears only once the
  // time has run out.
  if (Label* countdown = countdown_.get())
    countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(service_->SecondsLeft()))));
}

}  // namespace eng
