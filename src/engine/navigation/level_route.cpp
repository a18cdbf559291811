/*
 * Splits a level's road into legs at the points whose trigger is live, and works out the current
 * leg and the road ahead. LegRange turns a leg number into an index range for the other leg
 * queries, while Ahead and RoadBetween find their place by the nearest ground segment. Numbers are
 * counted afresh on each call, so a trigger that dies renumbers the later legs.
 */
#include "engine/navigation/level_route.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace furrow {

namespace {

Ref<LevelRoute> active;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Squared ground distance from `p` to the segment a-b.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = Flat(b - a), ap = Flat(p - a);
  float length = ab.SqrLength();
  // Two points at the same ground position give length 0; t then stays 0 instead of dividing by
  // zero.
  float t = length > 0 ? std::clamp(Vector3::Dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).SqrLength();
}
// The segment (points i, i + 1) nearest to `p`; on a tie the later, so a point shared by two
// segments counts as passed.
std::size_t NearestSegment(const std::vector<Vector3>& points, Vector3 p) {
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    float d = SegmentDistance(p, points[i], points[i + 1]);
    if (d <= best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}
}  // namespace

void RoutePoint::Describe(TypeBuilder<RoutePoint>& type) {
  type.Field("position", &RoutePoint::position).Field("trigger", &RoutePoint::trigger);
}

void LevelRoute::Describe(TypeBuilder<LevelRoute>& type) {
  type.Field("points", &LevelRoute::points);
}

LevelRoute* LevelRoute::Active() { return active.Get(); }

void LevelRoute::OnEnable() { active = this; }

void LevelRoute::OnDisable() {
  // A route enabled later may already have taken over, and disabling this one must leave it in
  // place.
  if (active.Get() == this) active.Reset();
}

// Live triggers at points 2 and 5 make leg 0 the range 0..2 and leg 1 the range 2..5; points after
// the last one belong to no leg.
bool LevelRoute::LegRange(int leg, std::size_t& first, std::size_t& last) const {
  if (leg < 0) return false;
  std::size_t start = 0;
  int index = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].trigger.IsLive()) continue;
    if (index == leg) {
      first = start;
      last = i;
      return true;
    }
    ++index;
    start = i;
  }
  return false;
}

int LevelRoute::legCount() const {
  int count = 0;
  for (const RoutePoint& p : points) count += p.trigger.IsLive() ? 1 : 0;
  return count;
}

std::vector<Vector3> LevelRoute::Leg(int leg) const {
  std::vector<Vector3> out;
  LegInto(leg, out);
  return out;
}

void LevelRoute::LegInto(int leg, std::vector<Vector3>& out) const {
  out.clear();
  std::size_t first = 0, last = 0;
  if (!LegRange(leg, first, last)) return;
  for (std::size_t i = first; i <= last; ++i) out.push_back(points[i].position);
}

Collider* LevelRoute::LegTrigger(int leg) const {
  std::size_t first = 0, last = 0;
  return LegRange(leg, first, last) ? points[last].trigger.Get() : nullptr;
}

int LevelRoute::CurrentLeg() const {
  int leg = 0;
  for (const RoutePoint& p : points) {
    Collider* trigger = p.trigger.Get();
    if (!trigger) continue;
    if (trigger->isActiveAndEnabled()) return leg;
    // A disabled trigger still uses up its number, matching LegRange.
    ++leg;
  }
  return -1;
}

std::vector<Vector3> LevelRoute::Ahead(int leg, Vector3 from) const {
  std::vector<Vector3> out;
  Ahead(leg, from, out);
  return out;
}

void LevelRoute::Ahead(int leg, Vector3 from, std::vector<Vector3>& out) const {
  LegInto(leg, out);
  if (out.size() < 2) return;
  std::size_t nearest = NearestSegment(out, from);
  // The nearest index is at most size - 2, so the last point survives: with four points and
  // nearest 1, points 2 and 3 remain.
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
}

std::vector<Vector3> LevelRoute::RoadBetween(Vector3 from, Vector3 to) const {
  std::vector<Vector3> chain;
  for (const RoutePoint& p : points) chain.push_back(p.position);
  std::vector<Vector3> out;
  if (chain.size() >= 2) {
    std::size_t start = NearestSegment(chain, from), end = NearestSegment(chain, to);
    // At most one loop adds points: segment 1 to 3 gives points 2, 3; segment 3 to 1 gives 3, 2.
    for (std::size_t i = start + 1; i <= end; ++i) out.push_back(chain[i]);
    for (std::size_t i = start; i > end; --i) out.push_back(chain[i]);
  }
  out.push_back(to);
  return out;
}

}  // namespace furrow
