#include "vehicle/driving_camera.h"

#include <cmath>

#include "engine/core/controlled_vehicle.h"
#include "engine/core/current_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

void DrivingCamera::SetTarget(VehicleController* vehicle) {
  target = vehicle;
  if (isActiveAndEnabled()) world().controlledVehicle().Set(*this, vehicle);
}

void DrivingCamera::OnEnable() {
  world().camera().Claim(*this, CameraPriority::Following);
  world().controlledVehicle().Set(*this, target.Get());
}

void DrivingCamera::OnDisable() {
  world().camera().Release(*this);
  world().controlledVehicle().Release(*this);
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
  Vector3 behind = Quaternion::Euler(raise, yaw, 0) * Vector3{0, 0, -distance};
  Vector3 position = followed.position() + Vector3{0, height, 0} + behind;
  transform().SetPositionAndRotation(position, Quaternion::Euler(pitchAngle + raise, yaw, 0));
}

void DrivingCamera::Describe(TypeBuilder<DrivingCamera>& type) {
  type.Field("target", &DrivingCamera::target)
      .Field("distance", &DrivingCamera::distance)
      .Field("height", &DrivingCamera::height)
      .Field("pitchAngle", &DrivingCamera::pitchAngle)
      .Field("orbitX", &DrivingCamera::orbitX)
      .Field("orbitY", &DrivingCamera::orbitY)
      .Field("orbitInThirdPerson", &DrivingCamera::orbitInThirdPerson);
}

}  // namespace furrow
