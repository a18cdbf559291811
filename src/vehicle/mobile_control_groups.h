#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace furrow {

class GameObject;
template <class T>
class TypeBuilder;

// Shows the on-screen controls of the current control mode only: the left and right buttons
// for touch buttons, the steering wheel for the wheel, the stick for the joystick (tilt has
// none). The pedal, brake and reverse stay in every mode.
class MobileControlGroups : public Behaviour {
 public:
  static void Describe(TypeBuilder<MobileControlGroups>& type);

  std::vector<Ref<GameObject>> touchButtons;
  std::vector<Ref<GameObject>> steeringWheel;
  std::vector<Ref<GameObject>> joystick;

  void LateUpdate() override;
};

}  // namespace furrow
