#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class GameObject;
}

// The control-mode panel: switches the driving package's mode directly and can erase every
// stored value.
class Setting : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<Setting>& type);

  furrow::Ref<furrow::GameObject> Menupanel;
  furrow::Ref<furrow::GameObject> SettingPanel;
  furrow::Ref<furrow::GameObject> touchimage;
  furrow::Ref<furrow::GameObject> stringimage;
  furrow::Ref<furrow::GameObject> titlimage;

  // `index` is the package's own mode number (0 touch, 1 tilt, 2 wheel, 3 joystick); nothing is
  // stored, so the next level start applies the stored mode again.
  void SetMobileController(int index);
  void Back();
  void Reset();
};
