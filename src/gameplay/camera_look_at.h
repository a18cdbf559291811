#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace furrow {
class Transform;
}

// Keeps its object turned towards a target, every frame.
class CameraLookAt : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<CameraLookAt>& type);

  furrow::Ref<furrow::Transform> target{"CameraLookAt.target"};

  void Update() override;
};
