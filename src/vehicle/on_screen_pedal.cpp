/*
 * Keeps whether the pedal is held and registers a pedal as the shared instance that MobileControls
 * reads.
 */
#include "vehicle/on_screen_pedal.h"

#include "engine/core/type_registry.h"

namespace furrow {

void OnScreenPedal::Awake() {
  // A later pedal does not replace a live one.
  if (!instance) instance = this;
}

void OnScreenPedal::OnDisable() { pressed = false; }

void OnScreenPedal::Describe(TypeBuilder<OnScreenPedal>& type) {
  type.Field("pressed", &OnScreenPedal::pressed)
      .Method("Press", &OnScreenPedal::Press)
      .Method("Release", &OnScreenPedal::Release);
}

}  // namespace furrow
