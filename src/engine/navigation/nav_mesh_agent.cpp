#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace furrow {

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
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
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  return Flat(destination_ - transform().position()).Length();
}

bool NavMeshAgent::arrived() const {
  return hasDestination_ && remainingDistance() <= std::max(stoppingDistance, 1e-4f);
}

void NavMeshAgent::Update() {
  if (!hasDestination_ || isStopped) return;
  Transform& t = transform();
  const Vector3 here = t.position();
  // As remainingDistance and arrived work it out, from the one reading of the position.
  const Vector3 toGoal = Flat(destination_ - here);
  const float distance = toGoal.Length();
  if (distance <= std::max(stoppingDistance, 1e-4f)) return;
  Vector3 goal{destination_.x, here.y, destination_.z};
  float step = std::max(speed, 0.0f) * static_cast<float>(world().time().deltaTime);
  // Walking stops at the stopping distance, not on top of the point.
  float remaining = distance - std::max(stoppingDistance, 0.0f);
  Vector3 next = Vector3::MoveTowards(here, goal, std::min(step, remaining));
  if (toGoal.SqrLength() > 1e-12f) t.SetRotation(Facing(toGoal));
  t.SetPosition(next);
}

Quaternion NavMeshAgent::Facing(Vector3 direction) {
  // Walking straight, the direction often normalises to the bits it had the frame before.
  Vector3 unit = direction.Normalized();
  if (!facingKnown_ || std::memcmp(&unit, &facingUnit_, sizeof unit) != 0) {
    facing_ = Quaternion::LookRotationOfUnit(unit);
    facingUnit_ = unit;
    facingKnown_ = true;
  }
  return facing_;
}

}  // namespace furrow
