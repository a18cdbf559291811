#pragma once

#include "engine/component.h"
#include "engine/type_registry.h"

// Marks a crop's field cell; the field work counts it once and clears the flag.
class GrowingUpScript : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<GrowingUpScript>& type);

  // True while the crop still counts for the field work.
  bool doNothing = false;
};
