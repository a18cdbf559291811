/*
 * Passes a collider's enabling, disabling, reshaping and destruction on to the physics world; all
 * but enabling do nothing there while physics_ is null, so a centre set before registration is
 * simply stored.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace furrow {

Collider::~Collider() {
  if (physics_) physics_->Forget(*this);
}

void Collider::SetCentre(Vector3 centre) {
  centre_ = centre;
  ShapeChanged();
}

bool Collider::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

void Collider::OnEnable() { world().physics().Register(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::ShapeChanged() {
  if (physics_) physics_->OnShapeChanged(*this);
}

}  // namespace furrow
