#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class GameObject;
}

// Orbits its own object around `player` about the world's up axis, 10 degrees per second.
class InappCameraRotator : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<InappCameraRotator>& type);

  furrow::Ref<furrow::GameObject> player;

  void Update() override;
};
