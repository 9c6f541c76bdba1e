#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class CircleCollider;
}

// A growing blast: its scale, and with it its circle, is `taille`, which grows by 1 each step. The first fighter part
// it touches stops it: its collider goes off and it holds its size for 200 steps, then grows on harmlessly until its
// fuse puts it away. Every activation starts it small again.
class explosion : public eng::Component {
 public:
  static constexpr int kHoldSteps = 200;

  eng::Ref<eng::CircleCollider> collision;  // the blast's circle; its own circle when left out
  bool STOP = false;
  int timeToReset = 1;
  float taille = 1;  // scale

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  void Hit(int layer, bool asTrigger);
  void Size();

  int startReset_ = 1;
  float startTaille_ = 1;
  float baseRadius_ = 0;
};
