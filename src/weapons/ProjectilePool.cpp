/*
 * Keeps elements_ and shotAt_ matched index for index and numbers shots from one rising counter,
 * so the smallest number marks the copy launched longest ago. Shoot takes its copy from Next,
 * which hands it over inactive on either path, and only activates it once it is posed.
 */
#include "weapons/ProjectilePool.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/Rigidbody.h"

void ProjectilePool::Fill(const std::string& templatePath, int count, eng::GameObject* parent) {
  for (int i = 0; i < count; ++i) {
    eng::GameObject* copy = eng::ObjectTemplate::Instantiate(templatePath, parent);
    copy->SetActive(false);
    Add(copy);
  }
}

void ProjectilePool::Add(eng::GameObject* element) {
  elements_.emplace_back(element);
  shotAt_.push_back(0);
}

eng::GameObject* ProjectilePool::Next() {
  eng::GameObject* oldest = nullptr;
  size_t oldestIndex = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    eng::GameObject* copy = elements_[i].get();
    // A reference that has gone null keeps its slot, so both lists stay aligned.
    if (!copy) continue;
    if (!copy->activeSelf()) {
      shotAt_[i] = ++shots_;
      return copy;
    }
    // With three copies flying and shotAt_ at {4, 2, 3}, index 1 is taken back and becomes shot 5.
    if (!oldest || shotAt_[i] < shotAt_[oldestIndex]) {
      oldest = copy;
      oldestIndex = i;
    }
  }
  // A dry pool takes back its oldest shot rather than skip this one; putting it away first
  // restarts its fuse and its flight state.
  if (oldest) {
    oldest->SetActive(false);
    shotAt_[oldestIndex] = ++shots_;
  }
  return oldest;
}

eng::GameObject* ProjectilePool::Shoot(eng::Vec2 position, float rotation, eng::Vec2 impulse) {
  eng::GameObject* shot = Next();
  if (!shot) return nullptr;
  shot->transform().SetWorldPose(position, rotation);
  shot->SetActive(true);
  if (auto* body = shot->GetComponent<eng::Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    body->AddForce(impulse, eng::ForceMode::Impulse);
  }
  return shot;
}

void ProjectilePool::ReturnStrays(eng::Vec2 from) {
  for (const auto& element : elements_) {
    eng::GameObject* copy = element.get();
    if (!copy || !copy->activeSelf()) continue;
    // A copy at exactly 150 stays in flight.
    if ((copy->transform().Position() - from).Length() > kWorldReach) copy->SetActive(false);
  }
}
