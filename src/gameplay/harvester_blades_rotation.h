#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Animation;
class Collider;
class GameObject;
}  // namespace furrow

// The crop harvester's blades: they turn and throw particles while it is inside a field.
class HarvesterBladesRotation : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<HarvesterBladesRotation>& type);

  static inline furrow::Ref<HarvesterBladesRotation> instance{"HarvesterBladesRotation.instance"};

  furrow::Ref<furrow::Animation> animationObject;
  std::string animationName;
  furrow::Ref<furrow::GameObject> particlesParent;

  void Awake() override;
  void OnTriggerEnter(furrow::Collider& other) override;
  void OnTriggerExit(furrow::Collider& other) override;
};
