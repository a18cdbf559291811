#include "vehicle/driving_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/controlled_vehicle.h"
#include "engine/core/current_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/named_actions.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/prefs.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kPivotHeight = 2.5f;  // metres: over a tractor's cab
}  // namespace

void DrivingCamera::SetTarget(VehicleController* vehicle) {
  target = vehicle;
  // While disabled only the target is stored; OnEnable hands it over later.
  if (isActiveAndEnabled()) world().controlledVehicle().Set(*this, vehicle);
}

void DrivingCamera::OnEnable() {
  world().camera().Claim(*this, CameraPriority::Following);
  world().controlledVehicle().Set(*this, target.Get());
  highView = world().prefs().GetInt(kViewKey) == 1;
  world().actions().Set("camera view", *this, [this] { ToggleView(); });
}

void DrivingCamera::OnDisable() {
  world().camera().Release(*this);
  world().controlledVehicle().Release(*this);
  world().actions().Remove(*this);
}

void DrivingCamera::ToggleView() {
  highView = !highView;
  world().prefs().SetInt(kViewKey, highView ? 1 : 0);
  Follow();
}

Vector3 DrivingCamera::InSight(Vector3 pivot, Vector3 wanted) {
  const Vector3 way = wanted - pivot;
  const float length = way.Length();
  if (!(length > sightMargin)) return wanted;
  const Rigidbody* own = target ? target->GetComponent<Rigidbody>() : nullptr;
  auto blocked = [&](Vector3 at, float radius) {
    return world().physics().AnySolidInSphere(at, radius, own);
  };
  constexpr float kStep = 0.5f;
  constexpr float kRadius = 0.3f;
  // Most frames nothing solid is near the line: a box just round the spheres stepped along it
  // (with room for rounding) settles that, passing over the ground below.
  constexpr float kRoom = 0.05f;
  const Vector3 along = way * (1.0f / length);
  const float reach = length + kRadius + kRoom;
  if (!world().physics().AnySolidInBox(pivot + along * (reach * 0.5f),
                                       {kRadius + kRoom, kRadius + kRoom, reach * 0.5f},
                                       Quaternion::LookRotationOfUnit(along), own))
    return wanted;
  // Most frames nothing stands near the line: one query round it settles that.
  if (!blocked(pivot + way * 0.5f, length * 0.5f)) return wanted;
  const int steps = static_cast<int>(std::ceil(length / kStep));
  for (int i = 1; i <= steps; ++i) {
    const float along = std::min(length, static_cast<float>(i) * kStep);
    if (blocked(pivot + way * (along / length), kRadius)) {
      const float keep = std::max(along - kRadius - sightMargin, 0.0f);
      return pivot + way * (keep / length);
    }
  }
  return wanted;
}

void DrivingCamera::LateUpdate() { Follow(); }

void DrivingCamera::Follow() {
  VehicleController* vehicle = target.Get();
  if (!vehicle) return;
  const Transform& followed = vehicle->transform();
  Vector3 f = followed.forward();
  float heading = (f.x * f.x + f.z * f.z) > 1e-8f ? std::atan2(f.x, f.z) * kRadToDeg : 0.0f;
  float yaw = heading + (orbitInThirdPerson ? orbitY : 0.0f);
  float raise = orbitInThirdPerson ? orbitX : 0.0f;
  const float back = distance + (highView ? highViewBack : 0.0f);
  const float up = height + (highView ? highViewRaise : 0.0f);
  // The high view looks down at the ground a little ahead, wherever it stands: a fixed tilt
  // from higher up would put that ground under the banner and the bar at the screen's top.
  const float toAim = back - lookAhead + highViewAim;
  const float pitch = highView && toAim > 0 ? std::atan2(up, toAim) * kRadToDeg : pitchAngle;
  const Vector3 ahead = Quaternion::Euler(0, heading, 0) * Vector3{0, 0, lookAhead};
  Vector3 behind = Quaternion::Euler(raise, yaw, 0) * Vector3{0, 0, -back};
  Vector3 position = followed.position() + ahead + Vector3{0, up, 0} + behind;
  // Seen from above the vehicle's roof, nothing may stand between it and the camera.
  const Vector3 pivot = followed.position() + Vector3{0, std::min(up, kPivotHeight), 0};
  position = InSight(pivot, position);
  transform().SetPositionAndRotation(position, Quaternion::Euler(pitch + raise, yaw, 0));
}

void DrivingCamera::Describe(TypeBuilder<DrivingCamera>& type) {
  type.Field("target", &DrivingCamera::target)
      .Field("distance", &DrivingCamera::distance)
      .Field("height", &DrivingCamera::height)
      .Field("pitchAngle", &DrivingCamera::pitchAngle)
      .Field("orbitX", &DrivingCamera::orbitX)
      .Field("orbitY", &DrivingCamera::orbitY)
      .Field("orbitInThirdPerson", &DrivingCamera::orbitInThirdPerson)
      .Field("highView", &DrivingCamera::highView)
      .Field("highViewRaise", &DrivingCamera::highViewRaise)
      .Field("highViewBack", &DrivingCamera::highViewBack)
      .Field("lookAhead", &DrivingCamera::lookAhead)
      .Field("highViewAim", &DrivingCamera::highViewAim)
      .Field("sightMargin", &DrivingCamera::sightMargin);
  type.Method("ToggleView", &DrivingCamera::ToggleView);
}

}  // namespace furrow
