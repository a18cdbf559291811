/*
 * Builds world-space boxes and spheres with their bounds, and tests them for overlap. Two boxes go
 * through a separating-axis test in three stages: terms from their orientations, then terms that
 * add their sizes, then BoxBox, which brings in the centres. PhysicsShape::Overlaps works out all
 * three each time, while OverlapTester keeps the first two between calls. The reach terms are
 * computed from the turn terms, so whatever replaces the turn must also discard the reaches.
 */
#include "engine/physics/physics_shape.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace furrow {

namespace {
// Keeps the separating-axis test sound for nearly parallel edges.
constexpr float kParallelEpsilon = 1e-6f;

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

void BoxTurnTerms::Compute(const PhysicsShape& a, const PhysicsShape& b) {
  // Only the second box's axes are kept for SameOtherTurn to compare; when the first box turns,
  // the owner has to drop these terms itself, as SetShape does.
  otherAxes[0] = b.axes[0];
  otherAxes[1] = b.axes[1];
  otherAxes[2] = b.axes[2];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]);
      edgeR[i][j] = absR[i][j] + kParallelEpsilon;
    }
}

void BoxReachTerms::Compute(const PhysicsShape& a, const PhysicsShape& b,
                            const BoxTurnTerms& turn) {
  const auto& absR = turn.absR;
  const auto& edgeR = turn.edgeR;
  otherHalfExtents = b.halfExtents;
  float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  for (int i = 0; i < 3; ++i) {
    // The other box's reach along axis i, its half extents weighted by the dot products: 2, 1, 1
    // with a row of 0.6, 0, 0.8 gives 1.2 + 0.8 = 2.
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    faceA[i] = ea[i] + rb;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    faceB[j] = ra + eb[j];
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // A box's own axis is at right angles to any cross product made from it, so only its other
      // two add reach. For i = 0 and j = 0 the first box adds ea[1] * edgeR[2][0] + ea[2] *
      // edgeR[1][0].
      float ra = ea[i1] * edgeR[i2][j] + ea[i2] * edgeR[i1][j];
      float rb = eb[j1] * edgeR[i][j2] + eb[j2] * edgeR[i][j1];
      edge[i][j] = ra + rb;
    }
  }
}

namespace {
// Bit for bit: -0 is not 0, and a NaN matches its own bits.
bool SameBits(Vector3 a, Vector3 b) {
  auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}
}  // namespace

bool BoxTurnTerms::SameOtherTurn(const PhysicsShape& b) const {
  return SameBits(otherAxes[0], b.axes[0]) && SameBits(otherAxes[1], b.axes[1]) &&
         SameBits(otherAxes[2], b.axes[2]);
}

bool BoxReachTerms::SameOtherSize(const PhysicsShape& b) const {
  return SameBits(otherHalfExtents, b.halfExtents);
}

namespace {
// Separating-axis test of two boxes, with the terms that depend on their orientations and
// sizes already worked out.
bool BoxBox(const PhysicsShape& a, const PhysicsShape& b, const BoxTurnTerms& turn,
            const BoxReachTerms& k) {
  const auto& r = turn.r;
  Vector3 d = b.centre - a.centre;
  float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
  // A gap along any one axis settles the answer. With >=, touching counts as a gap: aligned boxes
  // of half extent 0.5 with centres 1 apart give 1 >= 1.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) >= k.faceA[i]) return false;
  for (int j = 0; j < 3; ++j) {
    // The centre offset along the other box's axis j, from the offset already expressed in the
    // first box's axes.
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) >= k.faceB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      // When axes i and j are parallel their cross product is zero and so is tl; without the
      // widening in edgeR the limit would be 0 as well, and 0 >= 0 would report a gap between
      // overlapping boxes.
      if (std::fabs(tl) >= k.edge[i][j]) return false;
    }
  }
  return true;
}

// Squared distance from `p` to the nearest point of the box.
float BoxDistanceSquared(const PhysicsShape& box, Vector3 p) {
  Vector3 d = p - box.centre;
  float sum = 0;
  // Only what lies beyond the half extent counts on each axis, so a point inside gives 0. Half
  // extents 1, 2, 1 and a point 3, 2.5, 0 along the axes give 2 * 2 + 0.5 * 0.5 = 4.25.
  for (int i = 0; i < 3; ++i) {
    float along = Vector3::Dot(d, box.axes[i]);
    float half = Component(box.halfExtents, i);
    float excess = std::fabs(along) - half;
    if (excess > 0) sum += excess * excess;
  }
  return sum;
}

// Checked before the exact tests, which could otherwise report a flat box lying inside another
// shape as overlapping it.
bool BoxHasVolume(const PhysicsShape& box) {
  return box.halfExtents.x > 0 && box.halfExtents.y > 0 && box.halfExtents.z > 0;
}

void SetBoxBounds(PhysicsShape& s) {
  const Vector3 reach = s.BoxReach();
  s.boundsMin = s.centre - reach;
  s.boundsMax = s.centre + reach;
}
}  // namespace

// Adds up how far each half edge extends along the world axes, which is where the farthest corner
// lies: half extents 2, 1, 1 turned 45 degrees about the vertical reach 1.41 + 0.71 = 2.12 along
// x.
Vector3 PhysicsShape::BoxReach() const {
  Vector3 reach;
  for (int i = 0; i < 3; ++i) {
    Vector3 a = axes[i] * Component(halfExtents, i);
    reach += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
  }
  return reach;
}

PhysicsShape PhysicsShape::Box(Vector3 centre, Vector3 halfExtents, Quaternion rotation) {
  PhysicsShape s;
  s.kind = Kind::Box;
  s.centre = centre;
  // A mirroring scale makes a half extent negative; without the magnitude BoxHasVolume would take
  // the box for an empty one.
  s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  s.axes[0] = rotation * Vector3::Right();
  s.axes[1] = rotation * Vector3::Up();
  s.axes[2] = rotation * Vector3::Forward();
  SetBoxBounds(s);
  return s;
}

PhysicsShape PhysicsShape::Moved(Vector3 pivot, Quaternion turn, Vector3 translation) const {
  PhysicsShape s = *this;
  // The offset from the pivot turns, then the pivot's new place is added: centre 3, 0, 0 and pivot
  // 1, 0, 0 with a half turn about the vertical and a translation of 0, 0, 5 give -1, 0, 5.
  s.centre = pivot + translation + turn * (centre - pivot);
  // Turning does not change a sphere's bounds, so they only shift; a box's have to be worked out
  // again from its turned axes.
  if (kind == Kind::Sphere) {
    Vector3 shift = s.centre - centre;
    s.boundsMin = boundsMin + shift;
    s.boundsMax = boundsMax + shift;
    return s;
  }
  for (Vector3& axis : s.axes) axis = turn * axis;
  SetBoxBounds(s);
  return s;
}

PhysicsShape PhysicsShape::Sphere(Vector3 centre, float radius) {
  PhysicsShape s;
  s.kind = Kind::Sphere;
  s.centre = centre;
  s.radius = std::fabs(radius);
  Vector3 reach{s.radius, s.radius, s.radius};
  s.boundsMin = centre - reach;
  s.boundsMax = centre + reach;
  return s;
}

bool PhysicsShape::BoundsOverlap(const PhysicsShape& o) const {
  return boundsMin.x <= o.boundsMax.x && o.boundsMin.x <= boundsMax.x &&
         boundsMin.y <= o.boundsMax.y && o.boundsMin.y <= boundsMax.y &&
         boundsMin.z <= o.boundsMax.z && o.boundsMin.z <= boundsMax.z;
}

bool PhysicsShape::Overlaps(const PhysicsShape& o) const {
  if (kind == Kind::Box && o.kind == Kind::Box) {
    if (!BoundsOverlap(o) || !BoxHasVolume(*this) || !BoxHasVolume(o)) return false;
    BoxTurnTerms turn;
    turn.Compute(*this, o);
    BoxReachTerms reach;
    reach.Compute(*this, o, turn);
    return BoxBox(*this, o, turn, reach);
  }
  return OverlapsUnlessBoxes(o);
}

// Two boxes must not come here: the second would be read as a sphere of radius 0 and the answer
// would be false.
bool PhysicsShape::OverlapsUnlessBoxes(const PhysicsShape& o) const {
  if (!BoundsOverlap(o)) return false;
  if (kind == Kind::Sphere && o.kind == Kind::Sphere) {
    float reach = radius + o.radius;
    // The radius checks are needed because a sphere of radius 0 inside another would pass the
    // distance test. Radii 1 and 2 with centres 3 apart give 9 < 9, so touching is no overlap.
    return radius > 0 && o.radius > 0 && (o.centre - centre).SqrLength() < reach * reach;
  }
  const PhysicsShape& box = kind == Kind::Box ? *this : o;
  const PhysicsShape& sphere = kind == Kind::Box ? o : *this;
  return BoxHasVolume(box) && sphere.radius > 0 &&
         BoxDistanceSquared(box, sphere.centre) < sphere.radius * sphere.radius;
}

void OverlapTester::SetShape(const PhysicsShape& shape) {
  const bool sameTurn = SameBits(shape.axes[0], shape_.axes[0]) &&
                        SameBits(shape.axes[1], shape_.axes[1]) &&
                        SameBits(shape.axes[2], shape_.axes[2]);
  // A new centre alone discards nothing, since neither set of terms contains it. A new size spoils
  // only the reaches, a new turn both.
  if (!sameTurn) turnKnown_ = false;
  if (!sameTurn || !SameBits(shape.halfExtents, shape_.halfExtents)) reachCount_ = 0;
  shape_ = shape;
}

const BoxReachTerms& OverlapTester::ReachFor(const PhysicsShape& other) {
  for (int i = 0; i < reachCount_; ++i)
    if (reaches_[i].SameOtherSize(other)) return reaches_[i];
  // Slots fill from 0 to 3, and taking the last sets nextReach_ to 0; after that each new size
  // replaces the oldest. A value left in nextReach_ from before a reset is not read until all
  // slots are taken again.
  int slot = reachCount_ < kSizesKept ? reachCount_++ : nextReach_;
  if (reachCount_ == kSizesKept) nextReach_ = (slot + 1) % kSizesKept;
  reaches_[slot].Compute(shape_, other, turn_);
  return reaches_[slot];
}

bool OverlapTester::Overlaps(const PhysicsShape& other) {
  const PhysicsShape& a = shape_;
  if (a.kind != PhysicsShape::Kind::Box || other.kind != PhysicsShape::Kind::Box)
    return a.OverlapsUnlessBoxes(other);
  if (!a.BoundsOverlap(other) || !BoxHasVolume(a) || !BoxHasVolume(other)) return false;
  if (!turnKnown_ || !turn_.SameOtherTurn(other)) {
    turn_.Compute(a, other);
    turnKnown_ = true;
    // SameOtherSize compares sizes only, so reaches from the previous turn would be taken for a
    // match if they stayed.
    reachCount_ = 0;
  }
  return BoxBox(a, other, turn_, ReachFor(other));
}

bool PhysicsShape::Contains(Vector3 point) const {
  if (kind == Kind::Sphere) return (point - centre).SqrLength() <= radius * radius;
  // The sum of squares is 0 only when no axis goes past its half extent, surface included. Unlike
  // in Overlaps, a shape of zero size still contains its own centre.
  return BoxDistanceSquared(*this, point) <= 0;
}

}  // namespace furrow
