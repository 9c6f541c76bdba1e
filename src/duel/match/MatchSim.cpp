/*
 * Plays whole matches by stepping the engine frame by frame until one side has won two rounds. The
 * constructor prepares the session for computer play, and Play sets the match's options, loads the
 * scene and follows the session's state. A RoundWatch is made when a round starts playing, samples
 * it after each frame and hands over its figures at the end. Settings and scores live in the
 * shared session and game manager, so matches have to run one after another.
 */
#include "duel/match/MatchSim.h"

#include <algorithm>
#include <optional>

#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameBegin.h"
#include "duel/match/GameManager.h"
#include "duel/match/GamePlayScene.h"
#include "duel/match/weaponChoose.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "session/Manager.h"
#include "weapons/WeaponBehaviour.h"

namespace {

// What one round shows of both sides, watched step by step from the outside.
class RoundWatch {
 public:
  // Slot 0 is player 1 and slot 1 is player 2 throughout. A bar's playerOne flag tells who wins
  // when it empties, so the bar that has it set belongs to player 2.
  explicit RoundWatch(eng::Engine& engine) {
    for (barre* b : engine.FindObjectsOfType<barre>()) bars_[b->playerOne ? 1 : 0] = b;
    const char* torsos[2] = {"Corps", "Corps d"};
    for (int i = 0; i < 2; ++i) {
      if (eng::GameObject* o = engine.Find(torsos[i])) torsos_[i] = o->GetComponent<eng::Rigidbody>();
      if (bars_[i]) lastHp_[i] = bars_[i]->Hp;
    }
    if (weaponChoose* loadout = engine.FindObjectOfType<weaponChoose>()) {
      round_.sides[0].weapon = loadout->equippedNumber1;
      round_.sides[1].weapon = loadout->equippedNumber2;
      eng::GameObject* roots[2] = {loadout->weaponRoot1.get(), loadout->weaponRoot2.get()};
      for (int i = 0; i < 2; ++i)
        if (roots[i]) weapons_[i] = roots[i]->GetComponent<WeaponBehaviour>();
    }
    // The minimum needs a real first distance: closest starts at 0, and nothing measured later
    // could be smaller.
    round_.closest = Distance();
  }

  void Step() {
    for (int i = 0; i < 2; ++i) {
      if (!bars_[i]) continue;
      // Health below zero counts as zero, so a blow that takes a bar from 0.1 to -0.2 adds 0.1 of
      // damage. Several blows within one step count as one hit.
      float hp = std::max(bars_[i]->Hp, 0.0f);
      // Health lost by one side is what the other side dealt.
      if (hp < lastHp_[i]) {
        round_.sides[1 - i].hits += 1;
        round_.sides[1 - i].damage += lastHp_[i] - hp;
      }
      // Follows health upwards too, so health regained and lost again counts as new damage.
      lastHp_[i] = hp;
    }
    round_.closest = std::min(round_.closest, Distance());
  }

  // The cause is kept as a bare pointer, so it must outlive the round; the callers pass literals.
  // Power moves are read once here from the weapons' own counters.
  MatchSim::Round Finish(bool p1Won, const char* cause, long long steps, int map) {
    round_.p1Won = p1Won;
    round_.cause = cause;
    round_.steps = steps;
    round_.map = map;
    for (int i = 0; i < 2; ++i)
      if (weapons_[i]) round_.sides[i].powerMoves = weapons_[i]->powerMovesFired;
    return round_;
  }

 private:
  float Distance() const {
    if (!torsos_[0] || !torsos_[1]) return 0;
    return (torsos_[0]->position() - torsos_[1]->position()).Length();
  }

  eng::Ref<barre> bars_[2];
  eng::Ref<eng::Rigidbody> torsos_[2];
  eng::Ref<WeaponBehaviour> weapons_[2];
  float lastHp_[2] = {1, 1};
  MatchSim::Round round_;
};

const char* kGamePlay = "GamePlay";

}  // namespace

MatchSim::MatchSim(eng::Engine& engine) : engine_(engine) {
  // Must be set before Play loads the scene, because the flag is read while a round is built.
  SetComputerPlayer1(true);
  Manager::Instance();
  if (Manager::database) {
    Manager::database->isFirstTut = true;
    // Random draws on both sides come from the same set: the sim's player owns every weapon.
    for (auto& w : Manager::database->weapons) w.isUnlock = true;
  }
  gm_ = GameManager::instance;
  if (!gm_) gm_ = engine_.CreateObject("GameManager")->AddComponent<GameManager>();
  gm_->OnePlayer = true;
}

// Only the steering flag is put back; the unlocked weapons and the game manager's settings stay as
// the sim left them.
MatchSim::~MatchSim() {
  SetComputerPlayer1(false);
}

MatchSim::Match MatchSim::Play(int p1Level, int p2Level, int map, int weaponB, int weaponR) {
  Manager* session = Manager::Instance();
  GameManager* gm = gm_.get();
  gm->AiLevel = p2Level;
  gm->map = map;
  session->gameMode = GameMode::QuickPlay;
  session->ResetStory();
  session->RandomIdEnemy();
  gm->weaponB = weaponB;
  gm->weaponR = weaponR;
  // Quick play draws the opponent's weapon itself; a chosen one is held as a trial for the match.
  session->isTryWeapon = weaponR != 0;
  session->isTryPlayer1 = false;
  session->idTempWeapon = weaponR;
  gm->nombreParty = gm->GaucheVictory = gm->DroiteVictory = 0;
  engine_.LoadScene(kGamePlay);

  Match match;
  // Negative means that no round is being watched, which is so before the first round and between
  // rounds.
  long long roundStart = -1;
  eng::Ref<PlayerDirection> player1;
  std::optional<RoundWatch> watch;
  int fallsBefore = 0, p1RoundsBefore = 0;
  while (session->playerBo < 2 && session->enemyBo < 2) {
    // The Ref is empty at the start and again once a round's fighter is gone, so the level is set
    // once for each new fighter.
    if (!player1) {
      // A new round's scene: player 1 plays at its own level.
      if (eng::GameObject* bout = engine_.Find("bout")) {
        player1 = bout->GetComponent<PlayerDirection>();
        if (player1) player1->SetLevel(p1Level);
      }
    }
    engine_.FrameHeadless();
    ++match.steps;
    GameState state = session->gameState;
    if (state == GameState::Playing && roundStart < 0) {
      roundStart = match.steps;
      // Both counters only grow in meaning against their value at the start, so they are noted
      // here and compared when the round ends.
      fallsBefore = gm->nombreParty;
      p1RoundsBefore = session->playerBo;
      watch.emplace(engine_);
    }
    // Frames between rounds count towards the match's steps but not towards a round's.
    if (roundStart < 0) continue;
    watch->Step();
    auto mapPlayed = [&] {
      // Asks the round for the arena it really used, since the requested number may stand for a
      // random one.
      GameBegin* round = engine_.FindObjectOfType<GameBegin>();
      return round ? round->mapPlayed : 0;
    };
    // Checked only while the round is still playing, so one that ends on its last allowed step
    // keeps its real result. A round begun at step 120 times out at step 9120.
    if (state == GameState::Playing && match.steps - roundStart >= kRoundStepLimit) {
      barre* bars[2] = {nullptr, nullptr};
      for (barre* b : engine_.FindObjectsOfType<barre>()) bars[b->playerOne ? 1 : 0] = b;
      // Equal health goes to player 1, as does a round where a bar cannot be found.
      bool p1Ahead = bars[0] && bars[1] ? bars[0]->Hp >= bars[1]->Hp : true;
      match.rounds.push_back(watch->Finish(p1Ahead, "timeout", match.steps - roundStart, mapPlayed()));
      roundStart = -1;
      session->EndStoryMode(p1Ahead);
    } else if (state == GameState::EndGame) {
      // The session has already scored the round by now, so the results are read as differences:
      // playerBo going from 1 to 2 means player 1 won, and a higher nombreParty means the round
      // ended by a fall.
      bool fell = gm->nombreParty > fallsBefore;
      bool p1Won = session->playerBo > p1RoundsBefore;
      match.rounds.push_back(watch->Finish(p1Won, fell ? "fall" : "health", match.steps - roundStart, mapPlayed()));
      roundStart = -1;
    }
  }
  match.p1Won = session->playerBo == 2;
  return match;
}
