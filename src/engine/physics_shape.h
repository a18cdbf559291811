#pragma once

#include "engine/math.h"

namespace furrow {

// A collider's shape in world space: an oriented box or a sphere, with its axis-aligned
// bounds for the broad phase.
struct PhysicsShape {
  enum class Kind { Box, Sphere };

  Kind kind = Kind::Box;
  Vector3 centre;
  Vector3 halfExtents;                                                      // boxes
  Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // boxes
  float radius = 0;                                                         // spheres
  Vector3 boundsMin, boundsMax;

  static PhysicsShape Box(Vector3 centre, Vector3 halfExtents, Quaternion rotation);
  static PhysicsShape Sphere(Vector3 centre, float radius);
  // The shape after its body turns by `turn` about `pivot` and then moves by `translation`.
  PhysicsShape Moved(Vector3 pivot, Quaternion turn, Vector3 translation) const;

  // Touching is not overlapping: a shape of zero size overlaps nothing.
  bool Overlaps(const PhysicsShape& other) const;
  // A point on the surface is inside.
  bool Contains(Vector3 point) const;
  bool BoundsOverlap(const PhysicsShape& other) const;
};

}  // namespace furrow
