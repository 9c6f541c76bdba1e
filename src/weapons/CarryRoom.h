#pragma once
#include <optional>
#include <vector>

#include "platform/core/Vec2.h"

namespace eng {
class Collider;
class Engine;
}  // namespace eng

// Where a move that carries a whole fighter may put it down: in open space (clear of the arena's
// ground, walls and pads) inside the round's walls, under its roof and above its fall-out zone.
// Those walls hold even where an arena switches them off: out there no fall-out zone reaches, and
// a fighter left on the roof, carried ever higher or put under the zone ends the round by the
// clock only. Survival's course runs past them.
// The pieces are surveyed around a point once per move; the list keeps its room between moves.
class CarryRoom {
 public:
  CarryRoom() {
    solid_.reserve(256);
    near_.reserve(256);
  }
  // The solid pieces within reach of a point, and the round's bounds.
  void Survey(const eng::Engine& engine, eng::Vec2 around, float reach);
  bool Solid(eng::Vec2 p) const;
  bool Inside(eng::Vec2 p) const;
  bool Open(eng::Vec2 p) const { return Inside(p) && !Solid(p); }
  // Every point of the way open (the start not weighed).
  bool OpenPath(eng::Vec2 from, eng::Vec2 to) const;

 private:
  struct Area {
    float left, right, top, bottom;
  };
  std::optional<Area> area_;
  static bool SolidAmong(const std::vector<const eng::Collider*>& pieces, eng::Vec2 p);
  std::vector<const eng::Collider*> solid_;
  mutable std::vector<const eng::Collider*> near_;  // OpenPath's pieces near the way
};
