#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

namespace furrow {

// Calls its scene bindings each time its object becomes active (or it is enabled): lets a
// scene react to a panel appearing, such as reporting that a level was completed.
class EnableEvent : public Behaviour {
 public:
  static void Describe(TypeBuilder<EnableEvent>& type);

  Event onEnable;

  void OnEnable() override;
};

}  // namespace furrow
