#pragma once

#include "engine/core/component.h"

namespace furrow {

template <class T>
class TypeBuilder;

// An on-screen driving button that works while held: steer left or right, reverse or brake
// (see MobileControls for what each does in each mode).
class OnScreenControl : public Behaviour {
 public:
  enum class Control : int { Left, Right, Reverse, Brake };
  static void Describe(TypeBuilder<OnScreenControl>& type);

  Control control = Control::Left;
  bool pressed = false;

  void OnDisable() override { pressed = false; }  // a hidden button is not held
};

}  // namespace furrow
