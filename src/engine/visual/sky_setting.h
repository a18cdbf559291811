#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

class Material;

// A scene's starting look: writes its sky material and ambient colour into the world's
// RenderSettings when it wakes, so a scene without one keeps what the previous scene set.
class SkySetting : public Behaviour {
 public:
  static void Describe(TypeBuilder<SkySetting>& type);

  Material* skybox = nullptr;
  Color ambientColor{0.4f, 0.4f, 0.4f, 1};

  void Awake() override;
};

}  // namespace furrow
