/*
 * Keeps a single message label alive across scenes and shows texts on it briefly.
 */
#include "services/IOSControl.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

void IOSControl::OnCreated() {
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
  if (eng::GameObject* message = gameObject().FindDescendant("Message")) message->SetActive(false);
}

void IOSControl::OnDestroyed() {
  // A duplicate being destroyed must not clear the survivor's reference.
  if (instance.get() == this) instance = nullptr;
}

void IOSControl::ShowMessage(const std::string& msg) {
  eng::GameObject* message = gameObject().FindDescendant("Message");
  if (!message) return;
  if (auto* label = message->GetComponent<eng::Label>()) label->SetText(msg);
  message->SetActive(true);
  // Withdraws the earlier hide call; otherwise a message shown 0.6 seconds after another would
  // vanish after 0.4.
  CancelInvoke(hide_);
  eng::Ref<eng::GameObject> shown = message;
  hide_ = Invoke(
      [shown] {
        if (shown) shown->SetActive(false);
      },
      1);
}
