/*
 * Combines the groups found on an object and its ancestors into one alpha and one yes or no for
 * interaction. Both walks go up the parents to the root and skip disabled groups.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace furrow {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha_).Field("interactable", &CanvasGroup::interactable);
}

// Clamped on reading too, because Describe registers alpha_ itself, which bypasses SetAlpha. NaN
// and infinity read as 0.
float CanvasGroup::alpha() const { return std::isfinite(alpha_) ? Clamp01(alpha_) : 0.0f; }

void CanvasGroup::SetAlpha(float value) { alpha_ = std::isfinite(value) ? Clamp01(value) : 0.0f; }

float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1;
  // Two nested groups at 0.5 give 0.25.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled()) alpha *= group->alpha();
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

}  // namespace furrow
