#pragma once
#include <cstdint>

#include "platform/core/Vec2.h"

namespace eng {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale of an object, local to its parent.
// World values compose parent first: scale, then rotate, then translate.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void SetLocalPosition(Vec2 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 s);

  Vec2 Position() const;
  float Rotation() const;
  Vec2 LossyScale() const;
  void SetPosition(Vec2 world);
  void SetRotation(float worldDegrees);
  // Sets the world pose in one change (used by physics write-back and teleports).
  void SetWorldPose(Vec2 world, float worldDegrees);

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 local) const { return local.Rotated(Rotation()); }
  Vec2 Right() const { return Vec2{1, 0}.Rotated(Rotation()); }
  Vec2 Up() const { return Vec2{0, 1}.Rotated(Rotation()); }

  GameObject& gameObject() const { return owner_; }
  // Changes whenever this transform or one of its parents is set; physics uses it to spot teleports.
  uint64_t Version() const { return chainAt_ == stamp_ ? chainVersion_ : WorkOutVersion(); }
  // The newest stamp of all transforms: a Version above a stamp taken earlier means set since then.
  static uint64_t Stamp() { return stamp_; }

 private:
  void Touch();
  void Invalidate();
  uint64_t WorkOutVersion() const;
  // World values are kept until this transform or a parent is set, then worked out again on demand.
  void RefreshWorld() const;

  static inline uint64_t stamp_ = 0;  // the counter every set takes its stamp from
  GameObject& owner_;
  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  uint64_t version_ = 0;  // a stamp from one counter for all transforms, taken when this one is set
  // Version as last worked out, and the counter's value then: it holds until any transform is set.
  mutable uint64_t chainVersion_ = 0;
  mutable uint64_t chainAt_ = ~uint64_t{0};
  mutable bool worldValid_ = false;
  mutable Vec2 worldPosition_;
  mutable float worldRotation_ = 0;
  mutable Vec2 worldScale_{1, 1};
  mutable float worldCos_ = 1, worldSin_ = 0;  // of the world rotation, for mapping points
};

}  // namespace eng
