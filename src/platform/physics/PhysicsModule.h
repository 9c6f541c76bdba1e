#pragma once

namespace eng {

class Engine;
class PhysicsWorld;

// Registers Rigidbody, the colliders, joints and force fields by class name for content templates.
void RegisterPhysicsComponents();
// Adds the physics world to the engine (once) and returns it.
PhysicsWorld* InstallPhysics(Engine& engine);

}  // namespace eng
