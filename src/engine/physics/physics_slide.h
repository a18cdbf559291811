#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_shape.h"

namespace furrow {

// What a body wants to do in one step: turn about its own position, then move.
struct SlideMove {
  Vector3 pivot;
  Vector3 translation;
  Vector3 spinAxis = Vector3::Up();
  float spinDegrees = 0;
};

// What it may do without entering a solid.
struct SlideResult {
  Vector3 translation;
  float spinDegrees = 0;
  bool touched = false;  // a solid pushed it (the motion differs from the wish)
};

// The farthest any point of the shapes travels during the move.
float SweepLength(const std::vector<PhysicsShape>& shapes, const SlideMove& move);

// Moves a body's solid shapes along the wish in pieces short enough that no wall is skipped,
// pushing them out of the solids on the ground plane after each piece, so that a body driven
// against a wall slides along it. A piece whose turn cannot be made free goes on without
// turning further (the turn stops where the solids stop it, the body still slides); one that
// cannot be made free even so (a body wedged between solids) is not taken, nor is anything
// after it. A solid that a shape already overlaps when
// the step starts (a vehicle placed inside it) neither blocks nor pushes that shape.
SlideResult Slide(const std::vector<PhysicsShape>& shapes, const SlideMove& move,
                  const std::vector<PhysicsShape>& solids);

}  // namespace furrow
