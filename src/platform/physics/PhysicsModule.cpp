/*
 * Makes physics usable by content and by the engine in two separate steps. Registration only makes
 * class names known; the world must be installed before bodies or joints are activated, because
 * their OnActivated logs an error and gives up without one.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/AreaEffector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

void RegisterPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::Global();
  r.Add<Rigidbody>("Rigidbody");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<CircleCollider>("CircleCollider");
  r.Add<PolygonCollider>("PolygonCollider");
  r.Add<EdgeCollider>("EdgeCollider");
  r.Add<HingeJoint>("HingeJoint");
  r.Add<DistanceJoint>("DistanceJoint");
  r.Add<AreaEffector>("AreaEffector");
  r.Add<PointEffector>("PointEffector");
}

PhysicsWorld* InstallPhysics(Engine& engine) {
  // A second world would take over PhysicsWorld::Get(), so a repeat call returns the first.
  if (PhysicsWorld* existing = engine.GetSystem<PhysicsWorld>()) return existing;
  return engine.AddSystem<PhysicsWorld>();
}

}  // namespace eng
