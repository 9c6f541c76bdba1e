/*
 * Hooks the button on its own object so that a click loads the active scene again by name.
 */
#include "duel/match/GameOverClick.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void GameOverClick::OnCreated() {
  if (auto* button = gameObject().GetComponent<eng::Button>()) button->AddListener([this] { OnClick(); });
}

void GameOverClick::OnClick() {
  engine().LoadScene(engine().activeSceneName());
}
