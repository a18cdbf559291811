#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

enum class LightType : int { Directional, Point };

// A light for front ends; its direction is the object's forward.
class Light : public Behaviour {
 public:
  static void Describe(TypeBuilder<Light>& type);

  LightType lightType = LightType::Directional;
  Color color;
  float intensity = 1;
};

}  // namespace furrow
