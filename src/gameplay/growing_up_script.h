#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Marks a crop's field cell; the field work counts it once and clears the flag.
class GrowingUpScript : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<GrowingUpScript>& type);

  // True while the crop still counts for the field work.
  bool doNothing = false;
};
