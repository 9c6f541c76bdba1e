#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class GameObject;
}

// Copies of one projectile made once and reused shot after shot, so firing never creates an
// object: a shot takes the first copy that is not in flight, or, when every copy flies, the one
// shot longest ago. The copies put themselves away (deactivate) when they are spent; a copy that
// has flown out of the world is put away by ReturnStrays.
class ProjectilePool {
 public:
  // Farther than this from its launcher a projectile has left every arena.
  static constexpr float kWorldReach = 150;

  // Makes `count` inactive copies of a content template under parent.
  void Fill(const std::string& templatePath, int count, eng::GameObject* parent);
  // A copy placed by the weapon's own template.
  void Add(eng::GameObject* element);

  // Places a copy at the pose, activates it and gives its body the impulse from rest. Null only
  // for an empty pool.
  eng::GameObject* Shoot(eng::Vec2 position, float rotation, eng::Vec2 impulse);
  // Deactivates the copies in flight farther than kWorldReach from the launcher at `from`.
  void ReturnStrays(eng::Vec2 from);

  const std::vector<eng::Ref<eng::GameObject>>& elements() const { return elements_; }

 private:
  eng::GameObject* Next();

  std::vector<eng::Ref<eng::GameObject>> elements_;
  std::vector<uint64_t> shotAt_;  // per copy: the number of the shot that last launched it
  uint64_t shots_ = 0;
};
