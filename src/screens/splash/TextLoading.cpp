#include "screens/splash/TextLoading.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "screens/common/ResourceManager.h"

void TextLoading::OnActivated() {
  CancelInvokes();
  auto* label = gameObject().GetComponent<eng::Label>();
  if (!label) return;
  // Built once: the label takes one of three texts it already holds, so the cycle allocates nothing.
  std::string word = ResourceManager::GetString("loading");
  auto texts =
      std::make_shared<std::array<std::string, 3>>(std::array<std::string, 3>{word + ".", word + "..", word + "..."});
  auto step = std::make_shared<int>(0);
  eng::Ref<eng::Label> ref = label;
  label->SetText((*texts)[0]);
  InvokeRepeating(
      [ref, texts, step] {
        if (!ref) return;
        *step = (*step + 1) % 3;
        ref->text = (*texts)[static_cast<size_t>(*step)];
      },
      0.25f, 0.25f);
}
