#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/type_registry.h"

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
