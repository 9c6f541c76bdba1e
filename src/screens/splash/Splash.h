#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// The first scene of a launch: shows the version, then sends the first launch into the one-round
// tutorial match and every later launch to the menu (after the start-up interstitial when the
// remote configuration asks for one).
class Splash : public eng::Component {
 public:
  eng::Ref<eng::GameObject> skin;         // the fighter preview (a Figure)
  eng::Ref<eng::GameObject> textVersion;  // a Label
  std::string version = "1.0";
  // Kept short so a later launch reaches the menu within a second.
  float firstWait = 0.3f;
  float laterWait = 0.3f;
  float tutorialDelay = 0.3f;  // loading screen shown before the tutorial match is started

  void Load(eng::FieldReader& fields) override;
  void OnFirstFrame() override { StartRoutine(Run()); }
  // Leaves the splash for the menu or the tutorial match.
  void LoadScene();

 private:
  eng::Routine Run();
  bool left_ = false;
};
