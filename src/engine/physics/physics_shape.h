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
  // A box's half size along each world axis: its bounds are its centre less and plus this.
  Vector3 BoxReach() const;
};

// What the box-box test needs from two boxes' orientations alone.
struct BoxTurnTerms {
  Vector3 otherAxes[3];
  float r[3][3];      // dot products of the first box's axes with the other's
  float absR[3][3];   // their magnitudes: exact, so that touching faces stay apart
  float edgeR[3][3];  // widened, so that near-parallel edges cannot separate falsely

  void Compute(const PhysicsShape& a, const PhysicsShape& b);
  bool SameOtherTurn(const PhysicsShape& b) const;
};

// What the sizes add to the turn's terms: the reach of both boxes along each axis tested.
struct BoxReachTerms {
  Vector3 otherHalfExtents;
  float faceA[3];    // reach of both along each of the first box's axes
  float faceB[3];    // along each of the other's
  float edge[3][3];  // along each cross product of an axis of each

  void Compute(const PhysicsShape& a, const PhysicsShape& b, const BoxTurnTerms& turn);
  bool SameOtherSize(const PhysicsShape& b) const;
};

// One shape tested against many: the terms of the last turn tested are kept while the next box
// has the same orientation (a field's cells all do), with those of the last few sizes of that
// turn (a field's cells come in a few), with the same result, bit for bit, as
// `shape.Overlaps(other)`. Kept from one shape to the next while the shape's own turn and size
// are the same, bit for bit (a body driving straight).
class OverlapTester {
 public:
  OverlapTester() = default;
  explicit OverlapTester(const PhysicsShape& shape) { SetShape(shape); }
  void SetShape(const PhysicsShape& shape);
  bool Overlaps(const PhysicsShape& other);

 private:
  static constexpr int kSizesKept = 4;
  const BoxReachTerms& ReachFor(const PhysicsShape& other);

  PhysicsShape shape_;
  bool turnKnown_ = false;
  BoxTurnTerms turn_;
  BoxReachTerms reaches_[kSizesKept];
  int reachCount_ = 0;
  int nextReach_ = 0;  // the one replaced next, once all are taken
};

}  // namespace furrow
