#pragma once

namespace eng {

class GameObject;

// A platform module that takes part in the frame (physics, rendering, input, audio, tweens).
// The engine calls these in frame order: PollInput, then PhysicsStep for every physics step (after the
// components' step hooks), then LateFrame (after frame hooks, timers and routines), then Render.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}
  virtual void PhysicsStep(float dt) {}
  virtual void LateFrame() {}
  virtual void Render() {}
  virtual void LayerChanged(GameObject&) {}
  // After the old scene's objects are gone and before the new scene is built.
  virtual void SceneUnloaded() {}
};

}  // namespace eng
