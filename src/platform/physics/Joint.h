#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

class b2Body;
class b2Joint;
class b2World;

namespace eng {

class PhysicsWorld;
class Rigidbody;

// What hinges and distance joints share: the joint ties this object's Rigidbody to a connected body,
// or to the world when there is none. Anchors are in the local space of each object (the connected
// anchor is a world point when connected to the world). Disabling the component removes the joint;
// enabling it makes it again with the same anchors, so the parts snap back together.
class Joint : public Component {
 public:
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  // Null connects to the world. The connected anchor is worked out again when auto-configured.
  void SetConnectedBody(Rigidbody* body);
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool autoConfigure);
  // Whether the two joined bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool collide);
  Rigidbody* attachedRigidbody() const;
  // The Box2D joint exists: both bodies are there and the component is active.
  bool isConnected() const { return joint_ != nullptr; }

  void OnActivated() override;
  void OnDeactivated() override;
  void Load(FieldReader& reader) override;

  // For the physics module: makes the joint if it is wanted, missing and both bodies exist.
  void TryCreate();

 protected:
  explicit Joint(bool autoConfigureConnectedAnchor) : autoConfigureConnectedAnchor_(autoConfigureConnectedAnchor) {}

  struct Ends {
    b2Body* own;
    b2Body* connected;  // the world's anchor body when connected to the world
    Vec2 ownLocal;      // anchors in each body's frame
    Vec2 connectedLocal;
    Vec2 ownWorld;  // the same anchors in the world
    Vec2 connectedWorld;
    float ownAngle;        // radians, from the objects' poses
    float connectedAngle;  // radians; 0 for the world
  };
  // Builds the Box2D joint from the subclass's settings.
  virtual b2Joint* Create(b2World& world, const Ends& ends) = 0;
  // Called when the joint is first made and when it is connected to another body, to take
  // measurements such as the rest angle.
  virtual void Configure(const Ends& ends) {}
  void Recreate();
  // Both bodies awake, so a changed setting acts now.
  void WakeBodies();

  b2Joint* joint_ = nullptr;

 private:
  void DestroyJoint();

  Ref<Rigidbody> connectedBody_;
  bool connectedToBody_ = false;  // remembered so a destroyed connected body does not turn into the world
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_;
  bool enableCollision_ = false;
  bool anchorConfigured_ = false;
  bool measured_ = false;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
