#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class GameObject;
}

// Copies of one projectile made once and reused shot after shot, so firing never creates an
// object: a shot takes the first copy that is not in flight. The copies put themselves away
// (deactivate) when they are spent.
class ProjectilePool {
 public:
  // Makes `count` inactive copies of a content template under parent.
  void Fill(const std::string& templatePath, int count, eng::GameObject* parent);
  // A copy placed by the weapon's own template.
  void Add(eng::GameObject* element);

  // Places the first inactive copy at the pose, activates it and gives its body the impulse from
  // rest. Null, and no shot, while every copy is in flight.
  eng::GameObject* Shoot(eng::Vec2 position, float rotation, eng::Vec2 impulse);

  const std::vector<eng::Ref<eng::GameObject>>& elements() const { return elements_; }

 private:
  std::vector<eng::Ref<eng::GameObject>> elements_;
};
