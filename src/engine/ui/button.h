#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

namespace furrow {

// A pressable UI control. The scene's bindings in onClick run first, then the listeners that
// code added, each guarded on its own.
class Button : public Behaviour {
 public:
  static void Describe(TypeBuilder<Button>& type);

  bool interactable = true;
  Event onClick;
  // For keyboards and gamepads: the button its panel opens with focused (OK, NEXT, RESUME),
  // and the one Escape or B presses (BACK, CLOSE).
  bool defaultFocus = false;
  bool cancel = false;

  // Interactable, enabled, active in the hierarchy and not locked by a CanvasGroup above.
  bool IsClickable() const;
  // What a tap or an autopilot press does: delivers the click only while clickable.
  // Returns whether the click counted.
  bool Click();
};

}  // namespace furrow
