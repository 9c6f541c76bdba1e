#include "duel/MatchHud.h"

#include <cmath>

#include "duel/GameBegin.h"
#include "duel/weaponChoose.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "session/Manager.h"

void MatchHud::Load(eng::FieldReader& fields) {
  fields.ReadObject("countdown", countdown);
  fields.Read("fightSeconds", fightSeconds);
}

void MatchHud::OnCreated() {
  round_ = engine().FindObjectOfType<GameBegin>();
  if (countdown) label_ = countdown->GetComponent<eng::Label>();
  weaponChoose::Instance()->CallStart();
}

void MatchHud::OnFrame() {
  if (!countdown || !label_ || !round_) return;
  GameState state = Manager::Instance()->gameState;
  if (state == GameState::CountDown) {
    // Play starts count - 1 steps after the set-up.
    int seconds = static_cast<int>(std::ceil((round_->count - 1) * eng::Time::kFixedStep));
    if (seconds < 1) seconds = 1;
    if (seconds != shown_) {
      shown_ = seconds;
      label_->SetText(std::to_string(seconds));
    }
    countdown->SetActive(true);
    return;
  }
  if (state == GameState::Playing && sincePlay_ < fightSeconds) {
    if (shown_ != 0) {
      shown_ = 0;
      label_->SetText("Fight!");
    }
    sincePlay_ += engine().time.deltaTime;
    countdown->SetActive(sincePlay_ < fightSeconds);
    return;
  }
  if (countdown->activeSelf()) countdown->SetActive(false);
}
