#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Transform;
}

// Keeps its object turned towards a target, every frame.
class CameraLookAt : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<CameraLookAt>& type);

  furrow::Ref<furrow::Transform> target;

  // A camera rig (an object with nothing to show) holds the view while enabled; a guide
  // arrow turns the same way but is not a camera.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
