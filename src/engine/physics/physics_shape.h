#pragma once

#include "engine/core/math.h"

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
  // Overlaps for every pair of kinds but two boxes.
  bool OverlapsUnlessBoxes(const PhysicsShape& other) const;
  // A point on the surface is inside.
  bool Contains(Vector3 point) const;
  bool BoundsOverlap(const PhysicsShape& other) const;
};

// What the box-box test needs from two boxes' orientations and sizes alone. The part from the
// orientations is kept apart from the part the sizes add, so that a box turned as the last one
// but of another size (a field's cells come in a few sizes) costs only the second.
struct BoxPairTerms {
  Vector3 otherAxes[3];
  Vector3 otherHalfExtents;
  float r[3][3];      // dot products of the first box's axes with the other's
  float absR[3][3];   // their magnitudes: exact, so that touching faces stay apart
  float edgeR[3][3];  // widened, so that near-parallel edges cannot separate falsely
  float faceA[3];     // reach of both along each of the first box's axes
  float faceB[3];     // along each of the other's
  float edge[3][3];   // along each cross product of an axis of each

  void Compute(const PhysicsShape& a, const PhysicsShape& b) {
    ComputeTurn(a, b);
    ComputeReach(a, b);
  }
  // The dot products; the reaches must be worked out again after it.
  void ComputeTurn(const PhysicsShape& a, const PhysicsShape& b);
  void ComputeReach(const PhysicsShape& a, const PhysicsShape& b);
  bool SameOtherTurn(const PhysicsShape& b) const;
  bool SameOtherSize(const PhysicsShape& b) const;
};

// One shape tested against many: the terms of the last box tested are kept while the next
// has the same orientation (a field's cells all do), and its size's part while it has the same
// size too, with the same result, bit for bit, as `shape.Overlaps(other)`.
class OverlapTester {
 public:
  explicit OverlapTester(const PhysicsShape& shape) : shape_(shape) {}
  bool Overlaps(const PhysicsShape& other);

 private:
  const PhysicsShape& shape_;
  BoxPairTerms terms_;
  bool termsKnown_ = false;
};

}  // namespace furrow
