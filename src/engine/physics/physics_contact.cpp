#include "engine/physics/physics_contact.h"

#include <cmath>

namespace furrow {

namespace {
// Pushes end this far past touching, so that rounding cannot leave the shapes overlapping.
constexpr float kSkin = 1e-3f;
constexpr float kFlatEpsilon = 1e-6f;

// A point or direction on the ground plane.
struct Flat {
  float x = 0, z = 0;
};
float Dot(Flat a, Flat b) { return a.x * b.x + a.z * b.z; }
Flat FlatOf(Vector3 v) { return {v.x, v.z}; }
Flat Minus(Flat a, Flat b) { return {a.x - b.x, a.z - b.z}; }

// A shape seen from above: a rectangle (centre, unit axes u and v, half extents) or a disc.
struct Footprint {
  bool disc = false;
  Flat centre;
  Flat u{1, 0}, v{0, 1};
  float halfU = 0, halfV = 0;  // rectangles
  float radius = 0;            // discs
};

Footprint FootprintOf(const PhysicsShape& s) {
  Footprint f;
  f.centre = FlatOf(s.centre);
  if (s.kind == PhysicsShape::Kind::Sphere) {
    f.disc = true;
    f.radius = s.radius;
    return f;
  }
  // The box axis nearest the vertical stands up; the rectangle follows one of the other two.
  int up = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(s.axes[i].y) > std::fabs(s.axes[up].y)) up = i;
  Flat along = FlatOf(s.axes[(up + 1) % 3]);
  if (Dot(along, along) < kFlatEpsilon) along = FlatOf(s.axes[(up + 2) % 3]);
  if (Dot(along, along) < kFlatEpsilon) along = {1, 0};
  float length = std::sqrt(Dot(along, along));
  f.u = {along.x / length, along.z / length};
  f.v = {-f.u.z, f.u.x};
  float half[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
  for (int i = 0; i < 3; ++i) {
    Flat axis = FlatOf(s.axes[i]);
    f.halfU += std::fabs(Dot(axis, f.u)) * half[i];
    f.halfV += std::fabs(Dot(axis, f.v)) * half[i];
  }
  return f;
}

// Half the width of the footprint along the unit direction `n`.
float Reach(const Footprint& f, Flat n) {
  if (f.disc) return f.radius;
  return std::fabs(Dot(f.u, n)) * f.halfU + std::fabs(Dot(f.v, n)) * f.halfV;
}

Vector3 Push(Flat n, float depth) { return {n.x * (depth + kSkin), 0, n.z * (depth + kSkin)}; }

// Two rectangles: the separating axis with the least overlap.
std::optional<Vector3> RectangleRectangle(const Footprint& a, const Footprint& b) {
  Flat d = Minus(a.centre, b.centre);
  const Flat axes[4] = {a.u, a.v, b.u, b.v};
  float best = 0;
  Flat bestAxis;
  bool found = false;
  for (Flat n : axes) {
    float along = Dot(d, n);
    float overlap = Reach(a, n) + Reach(b, n) - std::fabs(along);
    if (overlap <= 0) return std::nullopt;
    if (!found || overlap < best) {
      found = true;
      best = overlap;
      bestAxis = along < 0 ? Flat{-n.x, -n.z} : n;
    }
  }
  return Push(bestAxis, best);
}

// A disc and a rectangle; `discMoves` says which of the two is pushed.
std::optional<Vector3> DiscRectangle(const Footprint& disc, const Footprint& rect, bool discMoves) {
  Flat d = Minus(disc.centre, rect.centre);
  float du = Dot(d, rect.u), dv = Dot(d, rect.v);
  float cu = std::clamp(du, -rect.halfU, rect.halfU), cv = std::clamp(dv, -rect.halfV, rect.halfV);
  Flat out;  // from the rectangle towards the disc
  float depth;
  if (cu != du || cv != dv) {
    Flat gap{(du - cu) * rect.u.x + (dv - cv) * rect.v.x,
             (du - cu) * rect.u.z + (dv - cv) * rect.v.z};
    float distance = std::sqrt(Dot(gap, gap));
    if (distance >= disc.radius) return std::nullopt;
    out = {gap.x / distance, gap.z / distance};
    depth = disc.radius - distance;
  } else if (rect.halfU - std::fabs(du) < rect.halfV - std::fabs(dv)) {
    // The centre is inside: out through the nearer side.
    out = du < 0 ? Flat{-rect.u.x, -rect.u.z} : rect.u;
    depth = rect.halfU - std::fabs(du) + disc.radius;
  } else {
    out = dv < 0 ? Flat{-rect.v.x, -rect.v.z} : rect.v;
    depth = rect.halfV - std::fabs(dv) + disc.radius;
  }
  return discMoves ? Push(out, depth) : Push({-out.x, -out.z}, depth);
}

std::optional<Vector3> DiscDisc(const Footprint& a, const Footprint& b) {
  Flat d = Minus(a.centre, b.centre);
  float distance = std::sqrt(Dot(d, d));
  float depth = a.radius + b.radius - distance;
  if (depth <= 0) return std::nullopt;
  Flat n = distance > kFlatEpsilon ? Flat{d.x / distance, d.z / distance} : Flat{1, 0};
  return Push(n, depth);
}
}  // namespace

std::optional<Vector3> GroundPush(const PhysicsShape& moving, const PhysicsShape& solid) {
  if (!moving.Overlaps(solid)) return std::nullopt;
  Footprint a = FootprintOf(moving), b = FootprintOf(solid);
  if (a.disc && b.disc) return DiscDisc(a, b);
  if (a.disc) return DiscRectangle(a, b, true);
  if (b.disc) return DiscRectangle(b, a, false);
  return RectangleRectangle(a, b);
}

}  // namespace furrow
