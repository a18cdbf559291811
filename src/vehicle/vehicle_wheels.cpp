/*
 * Measures how far the object moved along its forward axis since the previous late update, turns
 * that into a roll angle for each of the two wheel groups and writes one local rotation per group.
 * The last position carries over between frames; OnEnable seeds it, so time spent disabled adds no
 * roll.
 */
#include "vehicle/vehicle_wheels.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {
// Rolled angle in degrees for `distance` on a wheel of `radius`, kept within one turn.
float Roll(float degrees, float distance, float radius) {
  // Written as a negated test so that a NaN radius also leaves the angle alone.
  if (!(radius > 0)) return degrees;
  // A distance of 0.5 on a radius of 0.5 adds one radian, about 57.3 degrees. fmod keeps the sign,
  // so reversing can give negative angles.
  return std::fmod(degrees + distance / radius * kRadToDeg, 360.0f);
}
}  // namespace

void VehicleWheels::OnEnable() { last_ = transform().position(); }

void VehicleWheels::LateUpdate() {
  Vector3 now = transform().position();
  Vector3 moved = now - last_;
  // Stored before the distance is tested, so a placement is skipped once and the next frame
  // measures from the new spot.
  last_ = now;
  float distance = Vector3::Dot(moved, transform().forward());
  if (!std::isfinite(distance) || std::fabs(distance) > kLongestRoll) distance = 0;
  steeredRoll_ = Roll(steeredRoll_, distance, steeredRadius);
  otherRoll_ = Roll(otherRoll_, distance, otherRadius);

  float steer = 0;
  if (auto* vehicle = GetComponent<VehicleController>())
    steer = vehicle->steerPosition() * vehicle->maxSteerAngle * steerDirection;
  // One turn for every wheel of a kind.
  Quaternion steered = Quaternion::AngleAxis(steer, Vector3::Up()) *
                       Quaternion::AngleAxis(steeredRoll_, Vector3::Right());
  Quaternion other = Quaternion::AngleAxis(otherRoll_, Vector3::Right());
  for (const Ref<Transform>& wheel : steeredWheels)
    if (Transform* t = wheel.Get()) t->SetLocalRotation(steered);
  for (const Ref<Transform>& wheel : otherWheels)
    if (Transform* t = wheel.Get()) t->SetLocalRotation(other);
}

void VehicleWheels::Describe(TypeBuilder<VehicleWheels>& type) {
  type.Field("steeredWheels", &VehicleWheels::steeredWheels)
      .Field("steeredRadius", &VehicleWheels::steeredRadius)
      .Field("otherWheels", &VehicleWheels::otherWheels)
      .Field("otherRadius", &VehicleWheels::otherRadius)
      .Field("steerDirection", &VehicleWheels::steerDirection);
}

}  // namespace furrow
