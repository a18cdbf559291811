/*
 * Switches three groups of objects on or off each frame from the mode that MobileControls holds,
 * so a mode change needs no notification.
 */
#include "vehicle/mobile_control_groups.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "vehicle/mobile_controls.h"

namespace furrow {

void MobileControlGroups::Describe(TypeBuilder<MobileControlGroups>& type) {
  type.Field("touchButtons", &MobileControlGroups::touchButtons)
      .Field("steeringWheel", &MobileControlGroups::steeringWheel)
      .Field("joystick", &MobileControlGroups::joystick);
}

void MobileControlGroups::LateUpdate() {
  const ControlMode mode = MobileControls::mode();
  auto show = [](const std::vector<Ref<GameObject>>& group, bool shown) {
    for (const Ref<GameObject>& object : group)
      if (object) object->SetActive(shown);
  };
  // Under Tilt none of the three matches and all are hidden. An object listed in two groups ends
  // up as the later call leaves it.
  show(touchButtons, mode == ControlMode::TouchButtons);
  show(steeringWheel, mode == ControlMode::SteeringWheel);
  show(joystick, mode == ControlMode::Joystick);
}

}  // namespace furrow
