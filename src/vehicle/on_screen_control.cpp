/*
 * Describes the button's fields by name; the names for control follow the order of its enum.
 */
#include "vehicle/on_screen_control.h"

#include "engine/core/type_registry.h"

namespace furrow {

void OnScreenControl::Describe(TypeBuilder<OnScreenControl>& type) {
  type.Field("control", &OnScreenControl::control, {"left", "right", "reverse", "brake"})
      .Field("pressed", &OnScreenControl::pressed);
}

}  // namespace furrow
