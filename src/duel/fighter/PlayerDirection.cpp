/*
 * Steers a fighter's hand from a stick or from computer decisions, and runs the jump, attack,
 * shield and burn effects tied to that fighter. Each OnStep counts timers down, takes a direction
 * from SteeringInput, adds the Devx and Devy offsets that AiDecision chose, lets Ability build or
 * fire a charge, then moves the hand unless stunBras blocks it. ColTime, refilled by the feet,
 * gates upward steering, jumping and charging. OnFrame handles player 1's keys and attack refill,
 * while damage and healing over time run as routines on m_HP.
 */
#include "duel/fighter/PlayerDirection.h"

#include <algorithm>

#include "duel/controls/Joystick.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/input/VirtualStick.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "session/GameParameter.h"
#include "weapons/BouclierAbility.h"
#include "weapons/DestroyInTime.h"
#include "weapons/IActionWeapon.h"

using eng::Vec2;

namespace {
constexpr int kChargeSteps = 45;
constexpr int kShieldRefreshSteps = 100;
constexpr int kShieldLifetime = 140;
constexpr float kShieldSize = 6;
constexpr float kShieldShrink = 1.4f;
constexpr float kJumpImpulse = 160;
constexpr float kPowerJumpImpulse = 175;
constexpr size_t kLevels = 9;
// Sideways steering past the legs' walking threshold (0.4): a fighter at an edge steps back from it.
constexpr float kEdgeBackStep = 0.5f;

bool TwoHand() {
  return GameParameter::controllVersion == ControllVersion::TwoHand;
}
}  // namespace

void PlayerDirection::Load(eng::FieldReader& f) {
  f.ReadObject("target", target);
  f.Read("speed", speed);
  f.ReadComponent("rb", rb);
  f.ReadComponent("leftJoystick", leftJoystick);
  f.ReadComponent("rightJoystick", rightJoystick);
  f.Read("PlayerOneOrTwo", PlayerOneOrTwo);
  f.Read("AiMaster", AiMaster);
  f.Read("IsHuman", IsHuman);
  f.Read("Charge", Charge);
  // SetLevel and WeighBody index these tables with no size check beyond empty, so a table that is
  // given must hold nine entries. The negated range test also rejects NaN.
  for (auto [key, table] : {std::pair{"speedByLevel", &speedByLevel}, {"massByLevel", &massByLevel}})
    if (f.Read(key, *table) && (table->size() != kLevels || std::any_of(table->begin(), table->end(),
                                                                        [](float v) { return !(v > 0 && v <= 100); })))
      f.Fail(key, "expected nine numbers above 0 and at most 100, one for each level");
  if (f.Read("edgeCareByLevel", edgeCareByLevel) &&
      (edgeCareByLevel.size() != kLevels ||
       std::any_of(edgeCareByLevel.begin(), edgeCareByLevel.end(), [](float v) { return !(v >= 0 && v <= 1); })))
    f.Fail("edgeCareByLevel", "expected nine numbers from 0 to 1, one for each level");
  f.ReadComponent("RelativeCorpsPoint", RelativeCorpsPoint);
  f.ReadObject("Shield", Shield);
  f.ReadComponent("AbilityBarre", AbilityBarre);
  f.ReadComponent("source", source);
  f.Read("PowerJump", PowerJump);
  f.Read("PowerBlock", PowerBlock);
  f.ReadObject("fxFireLeblanc", fxFireLeblanc);
  f.ReadObject("fxFireTeemo", fxFireTeemo);
}

void PlayerDirection::OnCreated() {
  PauseCherche = 1;
  ability = 1;
  // Starting at 40 rather than 0 brings the first shield refresh in Ability after 60 steps with
  // the shield down instead of 100.
  ShieldIntensity = 40;
  eng::Engine& e = engine();
  if (!source)
    if (eng::GameObject* s = e.Find("SoundEffect")) source = s->GetComponent<eng::AudioSource>();
  if (eng::GameObject* g = e.Find("GameManager")) gameManager = g->GetComponent<GameManager>();
  AI = gameManager && gameManager->OnePlayer && PlayerOneOrTwo;
  if (AiMaster) AI = true;
  if (AI) {
    SetLevel(gameManager ? gameManager->AiLevel : Level);
    InvokeRepeating([this] { AiDecision(); }, 0.5f, 0.5f);
  }
  // A fighter's parts overlap at every joint, so its body layer must not collide with itself.
  if (auto* world = eng::PhysicsWorld::Get(); world && RelativeCorpsPoint) {
    int body = RelativeCorpsPoint->gameObject().layer();
    world->SetLayerCollision(body, body, false);
  }
  // Comes last because HumanPlayerOne reads AI, which is settled above.
  CheckControlPlayer();
}

void PlayerDirection::OnFirstFrame() {
  FindChased();
  if (AI) WeighBody();
  // The bar's playerOne flag runs opposite to its name: PlayerOneOrTwo is true for player 2, so
  // player 2 takes the bar marked playerOne.
  if (!m_HP)
    for (barre* b : engine().FindObjectsOfType<barre>())
      if (b->playerOne == PlayerOneOrTwo) m_HP = b;
}

void PlayerDirection::SetLevel(int level) {
  Level = level;
  if (!speedByLevel.empty()) speed = speedByLevel[std::clamp(level, 1, int(kLevels)) - 1];
  // Weights for AiDecision's draw, not percentages. Level 1 gives chase 16, random 24, shield 6,
  // jump 2 and idle 32; level 9 gives 104, 0, 30, 18 and 0. Only the table lookups clamp the
  // level; these formulas use it as passed.
  R_Cherche = 11 * level + 5;
  R_Random = 27 - 3 * level;
  R_Shield = 3 * level + 3;
  R_Jump = 2 * level;
  R_Ability = level * level + 15;
  R_Rienfaire = 4 * (9 - level);
  DrawEdgeCare();
}

// Whether the decision now starting minds the edges.
void PlayerDirection::DrawEdgeCare() {
  if (edgeCareByLevel.empty()) return;
  float care = edgeCareByLevel[std::clamp(Level, 1, int(kLevels)) - 1];
  mindsEdge = care > 0 && engine().random.Range(0.0f, 1.0f) < care;
}

// Once, when the round starts: a heavier body is harder to knock back and off the arena.
void PlayerDirection::WeighBody() {
  if (massByLevel.empty()) return;
  // The factor multiplies whatever mass the part has now, so a second call would compound it: 1.2
  // twice makes 1.44.
  float factor = massByLevel[std::clamp(Level, 1, int(kLevels)) - 1];
  for (eng::Rigidbody* part : gameObject().root()->GetComponentsInChildren<eng::Rigidbody>(true)) {
    eng::GameObject& o = part->gameObject();
    if (o.CompareTag("pointfaible") || o.CompareTag("tete") || o.CompareTag("membre"))
      part->SetMass(part->mass() * factor);
  }
}

void PlayerDirection::FindChased() {
  eng::Engine& e = engine();
  if (!corps)
    if (eng::GameObject* o = e.Find("Corps")) corps = o->GetComponent<eng::Rigidbody>();
  if (!corpsD)
    if (eng::GameObject* o = e.Find("Corps d")) corpsD = o->GetComponent<eng::Rigidbody>();
}

bool PlayerDirection::HumanPlayerOne() const {
  return !PlayerOneOrTwo && !AI;
}

void PlayerDirection::CheckControlPlayer() {
  if (!HumanPlayerOne()) return;
  attackIsReady = true;
  currentTimeCooldownAttack = 0;
  if (attackFill) attackFill->SetFillAmount(1);
  if (attackButton) attackButton->SetInteractable(true);
  jumpIsReady = true;
  bool show = TwoHand();
  if (attackButton) attackButton->gameObject().SetActive(show);
  if (jumpButton) jumpButton->gameObject().SetActive(show);
}

Vec2 PlayerDirection::SteeringInput() {
  auto stick = [](const eng::Ref<Joystick>& j) { return j ? j->GetInputDirection() : Vec2{}; };
  if (!AI) {
    if (PlayerOneOrTwo) return stick(rightJoystick);
    bool twoHumans = gameManager && !gameManager->OnePlayer;
    bool left = twoHumans || (gameManager && gameManager->LeftUser);
    return stick(left ? leftJoystick : rightJoystick);
  }
  // OnStep has already counted both timers down, so a PowerWeapon of 2 returns here on two steps
  // (at 1, then 0). The empty result drops only the chase: the caller still adds Devx and Devy.
  if (PowerWeapon >= 0) return {};
  if (Charge >= 0) return direction;
  eng::Rigidbody* chased = nullptr;
  if (target) {
    if (!targetBody_ || targetBodyOf_ != target.get()) {
      targetBody_ = target->GetComponent<eng::Rigidbody>();
      targetBodyOf_ = target.get();
    }
    chased = targetBody_.get();
    if (!chased) return (target->transform().Position() - transform().Position()).Normalized();
  } else if (gameManager && gameManager->TwoPlayerSurvival && AiSuivrePlayer == 1) {
    chased = corpsD.get();
  } else {
    chased = corps.get();
  }
  if (!chased) return {};
  return (chased->position() - transform().Position()).Normalized();
}

void PlayerDirection::OnStep() {
  if (AiPause) return;
  PowerWeapon -= 1;
  Charge -= 1;
  // Stun decays by division: a value of 10 falls to about 1.33 after six steps and 0.95 after the
  // seventh, when the hand moves again.
  stunBras /= 1.4f;
  if (aiActionSteps > 0) aiActionSteps -= 1;

  direction = SteeringInput();
  // Normalising the sum gives full-length steering however far the stick is tilted, and lets an
  // offset of 30 drown out the chase. ability is applied afterwards so that 0 can cancel the whole
  // step.
  direction = (direction + Vec2{Devx, Devy}).Normalized() * ability;
  // DirectionHaut was set at the end of the previous step: airborne, the upward part is removed
  // while sideways and downward steering remain. Ability receives this reduced y, so pushing up
  // charges nothing in the air.
  if (direction.y > 0) direction.y *= DirectionHaut;
  if (AI && mindsEdge) StopShortOfEdge();

  if (IsHuman) {
    Ability(direction.y);
    if (timeShield > 0) {
      timeShield -= 1;
      // The freeze lets go one step early so the fighter drops out of it smoothly.
      if (timeShield != 1 && RelativeCorpsPoint) RelativeCorpsPoint->SetVelocity({});
    }
  }

  if (ColTime > 0) {
    DirectionHaut = 1;
    ColTime -= 1;
  } else {
    DirectionHaut = 0;
  }

  if (stunBras <= 1) {
    if (rb) rb->MovePosition(rb->position() + direction * speed * PauseCherche * engine().time.stepDeltaTime);
    ability = 1;
  }
}

// Walking on would lead over an edge: the computer steps back instead, its hand still free to aim
// up and down.
void PlayerDirection::StopShortOfEdge() {
  if (!RelativeCorpsPoint || std::abs(direction.x) <= 0.1f) return;
  groundWatch.Find(engine());
  float side = direction.x > 0 ? 1.0f : -1.0f;
  if (groundWatch.EdgeAhead(RelativeCorpsPoint->position(), RelativeCorpsPoint->velocity().x, side))
    direction.x = -side * kEdgeBackStep;
}

void PlayerDirection::Ability(float y) {
  // Pushing up charges the power jump only where no jump button serves: the one-hand scheme, or
  // the computer.
  bool upCharges = !TwoHand() || AI;
  // ColTime falls by one a step even while the fighter stands still, so after a touch sets it to
  // 100 it stays above 30 for 70 steps. A charge takes 45 of them, so it must start within the
  // first 26.
  if (ColTime > 30) {
    if (TwoHand() && jumpIsReady && jumpButton) jumpButton->SetInteractable(true);
    if (y > 0.7f && upCharges) {
      SetBar((AbilityControl + 1) / 41.0f);
      AbilityControl += 1;
    } else if (y < -0.8f) {
      SetBar((AbilityControl + 1) / 61.0f);
      AbilityControl += 1;
    } else if (!(y > 0.7f)) {
      AbilityControl = 0;
      SetBar(0);
    }
  } else {
    AbilityControl = 0;
    SetBar(0);
    // Off the ground, or on it so long without a new touch that the charge cannot build: the
    // computer's attempt cannot fire, so it ends here rather than hold the weapon away for nothing.
    if (AI && aiActionSteps > 0) EndAiAttempt();
  }

  if (Shield && !Shield->activeSelf()) {
    ShieldIntensity += 1;
    // Equality makes the refill happen once per rest: after 100 counted steps with the shield
    // inactive, lifetime and size return to full, however far ShieldUp had shrunk them.
    if (ShieldIntensity == kShieldRefreshSteps) {
      if (auto* life = Shield->GetComponent<DestroyInTime>()) life->timeToDesactive = kShieldLifetime;
      if (auto* bubble = Shield->GetComponent<BouclierAbility>()) bubble->sizeMax = kShieldSize;
    }
  }

  if (AbilityControl == kChargeSteps) {
    AbilityControl = 0;
    SetBar(0);
    if (AI && aiActionSteps > 0) EndAiAttempt();
    // Both moves share one counter, so the steering on this 45th step decides between jump and
    // shield.
    if (y > 0.7f && upCharges) {
      if (RelativeCorpsPoint) RelativeCorpsPoint->AddForce(direction * kPowerJumpImpulse, eng::ForceMode::Impulse);
      PlayClip(PowerJump, 1);
    } else if (y < -0.8f && Shield) {
      ShieldUp();
    }
  }
}

// The computer chases again until its next decision.
void PlayerDirection::EndAiAttempt() {
  aiActionSteps = 0;
  // Without clearing the 30 or -30 here the hand would stay pinned up or down until the next
  // decision.
  Devy = 0;
}

void PlayerDirection::SetBar(float fill) {
  lol = fill;
  if (!AbilityBarre) return;
  AbilityBarre->color = {fill, fill, fill, fill};
  AbilityBarre->transform().SetLocalScale(fill > 0 ? Vec2{3 * fill, 0.27f} : Vec2{});
}

void PlayerDirection::ShieldUp() {
  if (RelativeCorpsPoint) Shield->transform().SetPosition(RelativeCorpsPoint->position());
  auto* life = Shield->GetComponent<DestroyInTime>();
  auto* bubble = Shield->GetComponent<BouclierAbility>();
  // Each raise before a refresh is weaker: one division takes 140 steps and size 6 to 100 and
  // about 4.29. Both are written before the shield is switched off and on, so its activation sees
  // the new values.
  if (life) life->timeToDesactive = static_cast<int>(life->timeToDesactive / kShieldShrink);
  if (bubble) bubble->sizeMax /= kShieldShrink;
  Shield->SetActive(false);
  Shield->SetActive(true);
  timeShield = 10;
  ShieldIntensity = 0;
  if (bubble && bubble->sizeMax / kShieldSize > 0.2f) PlayClip(PowerBlock, 1);
}

void PlayerDirection::PlayClip(const std::string& clip, float volume) const {
  if (source && !clip.empty()) source->PlayOneShot(clip, volume);
}

void PlayerDirection::Jump() {
  if (ColTime <= 30 || !jumpIsReady) return;
  if (direction == Vec2{}) direction = {0, 1};
  if (RelativeCorpsPoint) RelativeCorpsPoint->AddForce({0, kJumpImpulse}, eng::ForceMode::Impulse);
  PlayClip(PowerJump, 1);
  jumpIsReady = false;
  if (jumpButton) jumpButton->SetInteractable(false);
  // Only the flag returns after two seconds; Ability enables the button again once the ground
  // timer is also high enough.
  Invoke([this] { jumpIsReady = true; }, 2.0f);
}

void PlayerDirection::Attack() {
  if (!attackIsReady) return;
  attackIsReady = false;
  currentTimeCooldownAttack = 0;
  if (attackFill) attackFill->SetFillAmount(0);
  if (attackButton) attackButton->SetInteractable(false);
  if (scriptWeapon) scriptWeapon->DoAttack();
  if (scriptWeapon2) scriptWeapon2->DoAttack();
}

void PlayerDirection::OnFrame() {
  if (!HumanPlayerOne()) return;
  // The keys stand in for the two-hand scheme's buttons, so they work only while the buttons show.
  if (TwoHand()) {
    auto mode = gameManager && !gameManager->OnePlayer ? eng::VirtualStick::Mode::TwoPlayer
                                                       : eng::VirtualStick::Mode::OnePlayer;
    if (eng::VirtualStick::ButtonPressed(mode, 1, "attack")) Attack();
    if (eng::VirtualStick::ButtonPressed(mode, 1, "jump")) Jump();
  }
  if (!attackIsReady) {
    currentTimeCooldownAttack += 1;
    if (attackFill) attackFill->SetFillAmount(currentTimeCooldownAttack / float(GameParameter::timeSkillCooldown));
    if (currentTimeCooldownAttack >= GameParameter::timeSkillCooldown) {
      attackIsReady = true;
      if (attackButton) attackButton->SetInteractable(true);
    }
  }
}

void PlayerDirection::AiDecision() {
  eng::Random& random = engine().random;
  FindChased();
  if (!IsHuman) {
    // The upper bound is excluded, so this gives 0 to 3 steps without chase. A 2 also clears the
    // offsets, which makes it a real stop, and redraws which player to follow.
    PowerWeapon = random.Range(0, 4);
    if (PowerWeapon != 2) {
      Devx = random.Range(-0.7f, 0.7f);
      Devy = random.Range(-0.7f, 0.7f);
    } else {
      Devx = Devy = 0;
      direction = {};
      AiSuivrePlayer = random.Range(0, 2);
    }
    return;
  }
  // A shield or power jump needs 45 held steps on the ground, longer than the 25 a decision lasts,
  // so an attempt keeps its steering through the next decisions until it fires, until it can no
  // longer charge (see Ability), or until kAiActionLimit steps (three decisions) have passed.
  if (aiActionSteps > 0) return;
  DrawEdgeCare();
  if (Level <= 3) {
    R_Ability = 1;
    R_Shield = 1;
  } else if (Level <= 6) {
    R_Shield = 1;
  }
  int total = R_Cherche + R_Random + R_Shield + R_Jump + R_Rienfaire;
  // One draw walks the running sum c. At level 1 the weights now total 75: 0 to 16 chases, 17 to
  // 40 wanders, 41 shields, 42 and 43 jump, and 44 to 74 idles. Testing with <= gives chasing one
  // extra number at the idle share's expense.
  int a = random.Range(0, total);
  PauseCherche = 1;
  ability = 1;
  bool flag = false;
  int c = R_Cherche;
  if (a <= c) {
    Devx = Devy = 0;
    flag = true;
  } else if (a <= (c += R_Random)) {
    Devx = random.Range(-1.0f, 1.0f);
    Devy = random.Range(-1.0f, 1.0f);
    PauseCherche = 0;
  } else if (a <= (c += R_Shield)) {
    // Added to a unit chase vector, -30 leaves y near -1 after normalising, well past the -0.8
    // that Ability requires. Devx keeps its value from the previous decision.
    Devy = -30;
    flag = random.Range(0, 2) == 1;
    aiActionSteps = kAiActionLimit;
  } else if (a <= (c += R_Jump)) {
    Devy = 30;
    flag = random.Range(0, 2) == 1;
    aiActionSteps = kAiActionLimit;
  } else {
    PauseCherche = 0;
  }
  int b = random.Range(0, 100);
  // b runs from 0 to 99, so level 9's R_Ability of 96 freezes 97 of 100 chasing decisions. The
  // test on Devy spares shield and jump attempts, whose charge a cancelled step would reset.
  if (flag && b <= R_Ability && std::abs(Devy) != 30) ability = 0;
}

// Damage and healing over time ------------------------------------------------------------------

void PlayerDirection::ShowFxFireBulletLeblanc(float dame) {
  // The flag blocks a second burn of this kind for three seconds, but not a Teemo burn, which
  // keeps its own flag.
  if (burningLeblanc) return;
  burningLeblanc = true;
  if (fxFireLeblanc) fxFireLeblanc->SetActive(true);
  StartRoutine(Fire(dame));
  Invoke(
      [this] {
        burningLeblanc = false;
        if (fxFireLeblanc) fxFireLeblanc->SetActive(false);
      },
      3.0f);
}

void PlayerDirection::ShowFxFireBulletTeemo(float dame) {
  if (burningTeemo) return;
  burningTeemo = true;
  if (fxFireTeemo) fxFireTeemo->SetActive(true);
  StartRoutine(Fire(dame));
  Invoke(
      [this] {
        burningTeemo = false;
        if (fxFireTeemo) fxFireTeemo->SetActive(false);
      },
      3.0f);
}

void PlayerDirection::HitDameQuyKiem(float dame) {
  StartRoutine(Fire(dame));
}

void PlayerDirection::PlusHealQuyKiem(float dame) {
  StartRoutine(HealQuyKiem(dame));
}

eng::Routine PlayerDirection::Fire(float dame) {
  // No check of Hp here: the bar clamps to 0 and notices the death on its next step.
  for (int hit = 0; hit < 3; ++hit) {
    // No wait before the first hit: damage lands at about 0, 1 and 2 seconds, and a dame of 5
    // costs 15 in all.
    if (hit > 0) co_await eng::WaitSeconds{1};
    if (m_HP) m_HP->Hp -= dame;
  }
}

eng::Routine PlayerDirection::HealQuyKiem(float dame) {
  for (int heal = 0; heal < 3; ++heal) {
    if (heal > 0) co_await eng::WaitSeconds{1};
    // Three halves add up: a dame of 10 heals 5 each time, 15 in all.
    PlusHeal(0.5f * dame);
  }
}

void PlayerDirection::PlusHeal(float heal) {
  // A bar already at 0 or below is left alone, so healing that outlasts the fighter cannot revive
  // it.
  if (m_HP && m_HP->Hp > 0) m_HP->Hp += heal;
}
