#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace furrow {

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Within this of the destination an agent has arrived, whatever its stopping distance.
constexpr float kArrivedWithin = 1e-4f;
}  // namespace

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
  type.Field("speed", &NavMeshAgent::speed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("isStopped", &NavMeshAgent::isStopped);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
    return false;
  destination_ = target;
  hasDestination_ = true;
  walkKnown_ = false;
  return true;
}

bool NavMeshAgent::WalkHolds(const Transform& t) const {
  return walkKnown_ && t.poseChanges() == walk_.poseChanges;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  const Transform& t = transform();
  if (WalkHolds(t)) return std::max(walk_.length - walk_.travelled, 0.0f);
  return Flat(destination_ - t.position()).Length();
}

bool NavMeshAgent::arrived() const {
  return hasDestination_ && remainingDistance() <= std::max(stoppingDistance, kArrivedWithin);
}

void NavMeshAgent::PlanWalk(const Transform& t) {
  const Vector3 here = t.position();
  const Vector3 toGoal = Flat(destination_ - here);
  walk_.length = toGoal.Length();
  walk_.travelled = 0;
  // The goal at the agent's own height, where the walk ends with no stopping distance.
  const Vector3 goal{destination_.x, here.y, destination_.z};
  const Transform* parent = t.parent();
  walk_.localStart = t.localPosition();
  walk_.localGoal = parent ? parent->InverseTransformPoint(goal) : goal;
  walk_.localPerMetre =
      walk_.length > 0 ? (walk_.localGoal - walk_.localStart) / walk_.length : Vector3{};
  walk_.turnDue = toGoal.SqrLength() > 1e-12f;
  if (walk_.turnDue) walk_.facing = Quaternion::LookRotation(toGoal);
  walk_.poseChanges = t.poseChanges();
  walkKnown_ = true;
}

// Inline: Update is its one caller, and the call was a tenth of a frame's walk.
inline bool NavMeshAgent::Step(Transform& t) {
  if (!WalkHolds(t)) PlanWalk(t);
  const float within = std::max(stoppingDistance, kArrivedWithin);
  const float remaining = walk_.length - walk_.travelled;
  if (remaining <= within) return true;
  const float step =
      std::max(speed, 0.0f) * static_cast<float>(gameObject().world().time().deltaTime);
  // Walking stops at the stopping distance, not on top of the point.
  const float stop = std::max(stoppingDistance, 0.0f);
  const float advance = std::min(step, remaining - stop);
  if (advance >= remaining)
    walk_.travelled = walk_.length;  // on the point itself
  else
    walk_.travelled += advance;
  if (walk_.turnDue) {
    t.SetRotation(walk_.facing);
    walk_.turnDue = false;
  }
  t.SetLocalPosition(walk_.travelled >= walk_.length
                         ? walk_.localGoal
                         : walk_.localStart + walk_.localPerMetre * walk_.travelled);
  walk_.poseChanges = t.poseChanges();
  return walk_.length - walk_.travelled <= within;
}

void NavMeshAgent::Update() {
  if (!hasDestination_) return;
  // Through the object, whose accessors are inline: an agent steps every frame.
  const bool arrivedNow = isStopped ? arrived() : Step(gameObject().transform());
  if (arrivedNow && onArrived) onArrived();
}

}  // namespace furrow
