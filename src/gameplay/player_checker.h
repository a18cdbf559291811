#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Collider;
class GameObject;
}  // namespace furrow

// On a field's entry volume: the guide arrow hides while the player's vehicle is inside.
class PlayerChecker : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<PlayerChecker>& type);

  furrow::Ref<furrow::GameObject> arrowOfTheField;

  void OnTriggerEnter(furrow::Collider& other) override;
  void OnTriggerExit(furrow::Collider& other) override;
};
