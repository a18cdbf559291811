#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace furrow {

class VehicleController;
template <class T>
class TypeBuilder;

// The third-person camera that follows the player's vehicle. In LateUpdate it stands `distance`
// behind a point `lookAhead` metres ahead of the target (along the target's heading on the
// ground plane) and `height` above it, facing the target's heading, tilted down by
// `pitchAngle` degrees: the view shows the ground the vehicle drives onto, not the road behind.
// With orbitInThirdPerson on, orbitY turns the view about that point (degrees, positive to the
// right) and orbitX raises it (degrees, added to the pitch as well). The high view stands
// higher and farther back and looks down at the ground `highViewAim` metres ahead of the
// vehicle, for field work; the player switches views with the "camera view" action (a key or a
// button) and the choice is stored under kViewKey. A solid between the vehicle and the camera
// pulls the camera in ahead of it, so the vehicle stays in sight.
class DrivingCamera : public Behaviour {
 public:
  static void Describe(TypeBuilder<DrivingCamera>& type);
  static constexpr std::string_view kViewKey = "DrivingCameraView";  // 1: the high view

  Ref<VehicleController> target;
  float distance = 8;
  float height = 3;
  float pitchAngle = 10;
  float orbitX = 0;
  float orbitY = 0;
  bool orbitInThirdPerson = false;
  bool highView = false;
  float lookAhead = 0;       // metres
  float highViewRaise = 6;   // metres higher than the view behind
  float highViewBack = 4;    // metres farther back
  float highViewAim = 14;    // metres ahead of the vehicle
  float sightMargin = 0.5f;  // metres kept in front of a solid that blocks the view

  // Follows `vehicle` from now on and, while enabled, hands it the player's controls.
  void SetTarget(VehicleController* vehicle);

  // Holds the view, and gives the controls to its target, while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Places the camera now; nothing happens without a live target.
  void Follow();
  // Switches between the view behind and the high view, and stores the choice.
  void ToggleView();

 private:
  // Where the camera may stand on the way from `pivot` to `wanted` without a solid (other
  // than the target's own) between them.
  Vector3 InSight(Vector3 pivot, Vector3 wanted);
};

}  // namespace furrow
