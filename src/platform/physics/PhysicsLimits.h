#pragma once

namespace eng {

// The most a physics template may ask for. Box2D asserts on non-finite input and loses itself on
// huge values (a box of 1e39 made a step 280 times slower and sent the fighters to NaN), so content
// past these is refused when it is loaded. They lie far beyond anything an arena or fighter uses.
inline constexpr float kMaxPhysicsLength = 10000;  // sizes, radii, offsets, points, anchors, distances
inline constexpr float kMaxDensity = 100000;
inline constexpr float kMaxMass = 1000000;
inline constexpr float kMaxForce = 10000000;  // force fields and motor torques
inline constexpr float kMaxAngle = 100000;    // hinge limits and motor speeds, in degrees (a second)
inline constexpr float kMaxFactor = 1000;     // gravity scale, drags, friction, bounciness

}  // namespace eng
