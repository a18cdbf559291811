#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Button;
}

// Shows its object's label only while a button can be clicked: "Collect" on the daily reward
// card of today, and on no other.
class ShowWhileClickable : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<ShowWhileClickable>& type);

  furrow::Ref<furrow::Button> button{"ShowWhileClickable.button"};

  void LateUpdate() override;
};
