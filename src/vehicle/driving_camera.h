#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace furrow {

class VehicleController;
template <class T>
class TypeBuilder;

// The third-person camera that follows the player's vehicle. In LateUpdate it stands `distance`
// behind the target (along the target's heading on the ground plane) and `height` above it,
// facing the target's heading, tilted down by `pitchAngle` degrees. With orbitInThirdPerson on,
// orbitY turns the view about the target (degrees, positive to the right) and orbitX raises it
// (degrees, added to the pitch as well).
class DrivingCamera : public Behaviour {
 public:
  static void Describe(TypeBuilder<DrivingCamera>& type);

  Ref<VehicleController> target;
  float distance = 8;
  float height = 3;
  float pitchAngle = 10;
  float orbitX = 0;
  float orbitY = 0;
  bool orbitInThirdPerson = false;

  // Follows `vehicle` from now on and, while enabled, hands it the player's controls.
  void SetTarget(VehicleController* vehicle);

  // Holds the view, and gives the controls to its target, while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Places the camera now; nothing happens without a live target.
  void Follow();
};

}  // namespace furrow
