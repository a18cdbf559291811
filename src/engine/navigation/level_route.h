#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace furrow {

class Collider;
template <class T>
class TypeBuilder;

// One point of a level's road. A point that names a trigger ends a leg: the road up to it
// leads into that trigger.
struct RoutePoint {
  static void Describe(TypeBuilder<RoutePoint>& type);

  Vector3 position;  // world space
  Ref<Collider> trigger{"RoutePoint.trigger"};
};

// The road a player drives through a level: the points from the vehicle's spawn through every
// step's trigger, in order, through gates and over bridges. Leg i runs from the last point of
// leg i - 1 (the first leg from the first point) to the i-th point that names a trigger.
// Whatever guides or drives the player (a guide arrow, the autopilot) follows it. The route
// of the level in play is the one enabled last.
class LevelRoute : public Behaviour {
 public:
  static void Describe(TypeBuilder<LevelRoute>& type);

  std::vector<RoutePoint> points;

  int legCount() const;
  // The points of leg `leg`, in driving order; empty outside 0..legCount-1.
  std::vector<Vector3> Leg(int leg) const;
  // The trigger leg `leg` ends in; nullptr outside the range or when its object is gone.
  Collider* LegTrigger(int leg) const;
  // The leg to drive now: the first whose trigger is enabled and active in the hierarchy
  // (a level enables one step at a time). -1 when none is.
  int CurrentLeg() const;
  // What is still ahead on leg `leg` for a vehicle at `from`: the leg's points after the
  // segment nearest to `from` (on the ground plane), ending at the leg's last point.
  std::vector<Vector3> Ahead(int leg, Vector3 from) const;
  // The same into `out`, whose storage is kept for the next call (a guide asks every frame).
  void Ahead(int leg, Vector3 from, std::vector<Vector3>& out) const;
  // The way by road from `from` to `to`: the route's points between the segment nearest to
  // `from` and the one nearest to `to` (walked either way), then `to` itself.
  std::vector<Vector3> RoadBetween(Vector3 from, Vector3 to) const;

  // The enabled route of the level in play, or nullptr.
  static LevelRoute* Active();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Index range [first, last] of leg `leg` in `points`; false outside the range.
  bool LegRange(int leg, std::size_t& first, std::size_t& last) const;
  // Leg(leg), into `out`.
  void LegInto(int leg, std::vector<Vector3>& out) const;
};

}  // namespace furrow
