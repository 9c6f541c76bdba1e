#include "duel/MatchHud.h"

#include <cmath>
#include <string>
#include <utility>

#include "duel/GameBegin.h"
#include "duel/GameManager.h"
#include "duel/PlayerDirection.h"
#include "duel/cameraDualJoystick.h"
#include "duel/weaponChoose.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "services/Constant.h"
#include "session/CountUp.h"
#include "session/GameParameter.h"
#include "session/Manager.h"

void MatchHud::Load(eng::FieldReader& fields) {
  fields.ReadObject("countdown", countdown);
  fields.ReadObject("banner", banner);
  fields.Read("fightSeconds", fightSeconds);
}

void MatchHud::OnCreated() {
  // A round starts: counted in the record, which is saved before and after the set-up.
  Manager::Instance()->SaveData();
  if (Manager::database) CountUp(Manager::database->countPlayNoAds);
  // Two players share the screen: the one-hand scheme, without attack and jump buttons, until the
  // menu restores the player's own scheme.
  if (Manager::Instance()->gameMode == GameMode::TwoPlayer &&
      GameParameter::controllVersion == ControllVersion::TwoHand) {
    GameParameter::controllVersion = ControllVersion::OneHand;
    GameParameter::epControll2Player = true;
    if (eng::GameObject* bout = engine().FindIncludingInactive("bout"))
      if (auto* p1 = bout->GetComponent<PlayerDirection>()) p1->CheckControlPlayer();
  }
  round_ = engine().FindObjectOfType<GameBegin>();
  if (countdown) label_ = countdown->GetComponent<eng::Label>();
  weaponChoose::Instance()->CallStart();
  // Announced once the weapons are on, so it names what player 1 holds.
  Tessera::Constant::LogLevelStatusEnterMode();
  Manager::Instance()->SaveData();
}

void MatchHud::OnFrame() {
  if (matchOver_) {
    // Another match with the same options: a key or a tap anywhere.
    eng::Input* in = eng::Input::Get();
    bool again = in && (in->KeyPressed("return") || in->KeyPressed("space"));
    if (in)
      for (const eng::Touch& t : in->touches()) again = again || t.phase == eng::TouchPhase::Began;
    if (again && GameManager::instance && !GameManager::instance->SwitchPending()) {
      Manager::Instance()->ResetStory();
      GameManager::instance->OnGoClick();
    }
    return;
  }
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

void MatchHud::ShowBanner(const char* text) {
  if (!banner) return;
  banner->SetActive(true);
  if (auto* l = banner->GetComponentInChildren<eng::Label>(true)) l->SetText(text);
}

// The revival offer is the full in-match screen's: until it exists the offer counts as refused.
void MatchHud::ShowCountDownSurvival(int score) {
  if (score == -1) Manager::Instance()->ActionWhenEndRound(false);
}

// The round's set-up writes the score plates when a round loads; the round that decides the
// match loads none, so the plates follow each counted round here.
void MatchHud::ShowScore() {
  if (!round_) return;
  const Manager* session = Manager::Instance();
  for (auto [plate, value] : {std::pair{round_->ScoreGauche.get(), session->playerBo},
                              std::pair{round_->ScoreDroite.get(), session->enemyBo}})
    if (plate && plate->activeSelf())
      if (auto* label = plate->GetComponentInChildren<eng::Label>(true)) label->SetText(std::to_string(value));
}

void MatchHud::ShowTextWinLose(bool isWin) {
  ShowScore();
  ShowBanner(isWin ? "Round won!" : "Round lost");
}

void MatchHud::ProcessCameraEndGame(bool isPlayerWin) {
  Manager::Instance()->gameState = GameState::EndGame;
  if (auto* cam = engine().FindObjectOfType<cameraDualJoystick>()) cam->ZoomCamera(isPlayerWin);
}

void MatchHud::ShowMatchEnd(const char* text) {
  ShowBanner(text);
  matchOver_ = true;
}

void MatchHud::ShowEndGameStoryMode(bool isWin) {
  ShowMatchEnd(isWin ? "You win the match!\n<size=40>Enter or tap: another match</size>"
                     : "You lose the match\n<size=40>Enter or tap: another match</size>");
}

void MatchHud::ShowEndGameMultiplayerMode(bool isWin) {
  ShowMatchEnd(isWin ? "Player 1 wins the match!\n<size=40>Enter or tap: another match</size>"
                     : "Player 2 wins the match!\n<size=40>Enter or tap: another match</size>");
}
