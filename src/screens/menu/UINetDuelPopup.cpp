/*
 * Keyboard and buttons both end in the same two calls here. While the popup is active, OnFrame()
 * polls the keys and Type() edits the string of the selected box, after which Show() redraws both
 * boxes. ButtonHost() and ButtonJoin() hand that string to the option parser: a refusal puts a
 * message in the status label, while a success stores the options in RequestedNetDuel() and quits
 * the engine. Open() and Close() also tell BackkeyManager which popup is current, so visibility
 * and back-key state change together.
 */
#include "screens/menu/UINetDuelPopup.h"

#include "duel/net/NetDuel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"

namespace {

constexpr const char* kNetDuelScreen = "ui/NetDuel.json";
// Long enough for any address with its port ("[...]" IPv6 forms included).
constexpr size_t kMaxTyped = 60;

// The character a key types into an address or port box, or 0. SDL names the colon key ";".
char Typed(const std::string& key) {
  // The prefix is seven characters long, so "keypad 5" becomes "5". Longer names such as
  // "backspace" fail the length test and type nothing.
  std::string k = key.starts_with("keypad ") ? key.substr(7) : key;
  if (k.size() != 1) return 0;
  char c = k[0];
  if ((c >= '0' && c <= '9') || c == '.' || (c >= 'a' && c <= 'z') || c == '-') return c;
  if (c == ';' || c == ':') return ':';
  return 0;
}

}  // namespace

void UINetDuelPopup::OnCreated() {
  eng::GameObject& root = gameObject();
  auto need = [&](const char* name) { return &screens::Need(root, name, kNetDuelScreen); };
  popup_ = need("popupNetDuel");
  content_ = need("contentPopupNetDuel");
  portMarker_ = need("fieldNetPort Marker");
  addressMarker_ = need("fieldNetAddress Marker");
  port_ = need("textNetPort")->GetComponent<eng::Label>();
  address_ = need("textNetAddress")->GetComponent<eng::Label>();
  status_ = need("textNetStatus")->GetComponent<eng::Label>();
  // Filled in only at creation: Open() leaves both strings alone, so what was typed is still there
  // when the popup is reopened.
  portText_ = std::to_string(NetDuelOptions::kDefaultPort);
  auto call = [this](void (UINetDuelPopup::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(root, kNetDuelScreen,
                       {
                           {"ButtonCloseNetDuel", call(&UINetDuelPopup::Close)},
                           {"ButtonNetHost", call(&UINetDuelPopup::ButtonHost)},
                           {"ButtonNetJoin", call(&UINetDuelPopup::ButtonJoin)},
                           {"fieldNetPort", [this] { Select(Box::Port); }},
                           {"fieldNetAddress", [this] { Select(Box::Address); }},
                       });
  // The opening button is looked up through the engine because it need not lie under this object;
  // if it is absent, no listener is added.
  if (eng::GameObject* open = engine().Find("ButtonNetDuel"))
    if (auto* b = open->GetComponent<eng::Button>()) b->AddListener(call(&UINetDuelPopup::Open));
  popup_->SetActive(false);
  eng::Ref<UINetDuelPopup> self = this;
  // Returning false while the popup is hidden reports that nothing was closed here.
  BackkeyManager::Instance()->SetCloser(CurrentPopup::MenuNetDuel, [self] {
    if (!self || !self->popup_->activeSelf()) return false;
    self->Close();
    return true;
  });
}

void UINetDuelPopup::Open() {
  if (popup_->activeSelf()) return;
  status_->SetText("");
  // Return confirms the typed text again until an arrow key is pressed in this showing.
  ringMoved_ = false;
  Select(Box::Address);
  AnimationPopup::Instance()->ShowWithBackdrop(popup_.get(), content_.get());
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuNetDuel);
}

void UINetDuelPopup::Close() {
  // Without this test, a call on a hidden popup would still set the current popup to Menu.
  if (!popup_->activeSelf()) return;
  AnimationPopup::Instance()->HideWithBackdrop(popup_.get(), content_.get());
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
}

void UINetDuelPopup::Select(Box box) {
  box_ = box;
  Show();
}

void UINetDuelPopup::Show() {
  // The underscore is a caret added to the label only; "192" is shown as "192_" but is parsed as
  // "192".
  port_->SetText(portText_ + (box_ == Box::Port ? "_" : ""));
  address_->SetText(addressText_ + (box_ == Box::Address ? "_" : ""));
  portMarker_->SetActive(box_ == Box::Port);
  addressMarker_->SetActive(box_ == Box::Address);
}

void UINetDuelPopup::OnFrame() {
  if (popup_->activeSelf()) Type();
}

void UINetDuelPopup::Type() {
  const eng::Input* in = eng::Input::Get();
  if (!in) return;
  std::string& text = box_ == Box::Port ? portText_ : addressText_;
  bool changed = false;
  // One character goes per press, and an empty box is left as it is.
  if (in->KeyPressed("backspace") && !text.empty()) {
    text.pop_back();
    changed = true;
  }
  if (in->KeyPressed("tab")) {
    box_ = box_ == Box::Port ? Box::Address : Box::Port;
    changed = true;
  }
  // Once the arrows move the focus ring, Return presses the ring's button instead.
  for (const char* key : {"left", "right", "up", "down"}) ringMoved_ = ringMoved_ || in->KeyPressed(key);
  for (const char* key : {"return", "keypad enter"})
    if (in->KeyPressed(key) && !ringMoved_) return box_ == Box::Port ? ButtonHost() : ButtonJoin();
  // Every key that went down this frame, in name order: typing is a few keys a frame at most.
  for (char c = ' '; c <= '~'; ++c) {
    // Each printable character is tried under two names, for example "5" and "keypad 5", so both
    // parts of the keyboard type alike.
    std::string name(1, c);
    for (const std::string& key : {name, "keypad " + name}) {
      char t = Typed(key);
      // The port box takes digits only, the address box whatever Typed() accepts. Length is tested
      // per character, so a 61st is dropped.
      if (t && in->KeyPressed(key) && (box_ == Box::Address || (t >= '0' && t <= '9')) && text.size() < kMaxTyped) {
        text += t;
        changed = true;
      }
    }
  }
  // Frames without an edit stop here, which keeps a status message visible until the text or the
  // selected box changes.
  if (!changed) return;
  status_->SetText("");  // an old complaint is about the text as it was
  Show();
}

void UINetDuelPopup::ButtonHost() {
  // An empty port is passed as "-" so that "--host" still has an argument; the test below refuses
  // the empty box whatever the parser answers.
  NetDuelParse parsed = ParseNetDuelOptions({"--host", portText_.empty() ? "-" : portText_});
  if (!parsed.options || portText_.empty()) {
    status_->SetText(ResourceManager::GetString("netduel_bad_port"));
    return;
  }
  RequestedNetDuel() = parsed.options;
  engine().Quit();
}

void UINetDuelPopup::ButtonJoin() {
  NetDuelParse parsed = ParseNetDuelOptions({"--join", addressText_});
  if (!parsed.options) {
    status_->SetText(ResourceManager::GetString("netduel_bad_address"));
    return;
  }
  RequestedNetDuel() = parsed.options;
  engine().Quit();
}
