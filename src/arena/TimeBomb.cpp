/*
 * Runs a once-a-second clock that ends in a blast or a quiet disappearance. OnCreated draws the
 * starting count and schedules Tick, which does all the later work. The blast object, sound and
 * slow motion are fired from there, behind a flag that lets them run once.
 */
#include "arena/TimeBomb.h"

#include <string>

#include "arena/HazardSupport.h"
#include "arena/TimerManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

void TimeBomb::Load(eng::FieldReader& f) {
  f.ReadObject("Explosion", Explosion);
  f.ReadObject("TimeBombe", TimeBombe);
  f.ReadComponent("source", source);
  f.Read("PowerAbility", PowerAbility);
  f.Read("slowMotion", slowMotion);
  if (!Explosion) f.Fail("Explosion", "the path of the bomb's blast object");
}

void TimeBomb::OnCreated() {
  // The upper bound is left out. A draw of 25 shows 24 at the first tick, reaches 0 about 24.1 s
  // after creation and acts on the tick after that.
  timeToActivate = engine().random.Range(25, 30);
  rb = gameObject().GetComponent<eng::Rigidbody>();
  source = SharedSoundSource();
  clip_ = HazardClip(PowerAbility);
  if (TimeBombe) label_ = TimeBombe->GetComponent<eng::WorldText>();
  look_ = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
  InvokeRepeating([this] { Tick(); }, 0.1f, 1.0f);
}

void TimeBomb::Tick() {
  if (timeToActivate != 0) {
    --timeToActivate;
    if (label_) label_->text = std::to_string(timeToActivate);
    return;
  }
  eng::GameObject* end = engine().FindIncludingInactive("EndMessage");
  // Without the end message the bomb stays visible and asks again a second later.
  if (!end) return;
  // One blast per bomb: the clock keeps checking every second, but a spent bomb stays spent.
  if (!wentOff_ && !end->activeInHierarchy()) {
    wentOff_ = true;
    if (Explosion && !Explosion->destroyed()) {
      // Switching it off first makes a blast that is still active start again at the new place.
      Explosion->SetActive(false);
      Explosion->transform().SetPosition(transform().Position());
      Explosion->SetActive(true);
    }
    if (source && clip_) source->PlayOneShot(clip_);
    if (slowMotion) TimerManager::Instance()->SlowMotion();
  }
  if (rb) rb->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
  if (label_) label_->text.clear();
  if (look_) look_->SetEnabled(false);
}
