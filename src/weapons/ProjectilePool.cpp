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
}

eng::GameObject* ProjectilePool::Shoot(eng::Vec2 position, float rotation, eng::Vec2 impulse) {
  for (const auto& element : elements_) {
    eng::GameObject* shot = element.get();
    if (!shot || shot->activeSelf()) continue;
    shot->transform().SetWorldPose(position, rotation);
    shot->SetActive(true);
    if (auto* body = shot->GetComponent<eng::Rigidbody>()) {
      body->SetVelocity({});
      body->SetAngularVelocity(0);
      body->AddForce(impulse, eng::ForceMode::Impulse);
    }
    return shot;
  }
  return nullptr;
}
