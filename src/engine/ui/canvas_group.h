#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace furrow {

class GameObject;

// Fades and locks a UI subtree as one: the alpha multiplies every alpha below it, and a group
// that is not interactable blocks every button below it.
class CanvasGroup : public Behaviour {
 public:
  static void Describe(TypeBuilder<CanvasGroup>& type);

  float alpha() const;  // always within 0..1, whatever the scene wrote
  void SetAlpha(float value);
  bool interactable = true;

  // Product of the alphas of the enabled groups on `object` and its ancestors.
  static float AlphaOf(const GameObject& object);
  // False when an enabled group on `object` or an ancestor is not interactable.
  static bool AllowsInteraction(const GameObject& object);

 private:
  float alpha_ = 1;
};

}  // namespace furrow
