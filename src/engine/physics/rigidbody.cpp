/*
 * Keeps a body registered with its world's physics while enabled, and describes its fields by
 * name.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace furrow {

Rigidbody::~Rigidbody() {
  // Still set only if OnDisable has not run; Forget then avoids the transform, which may be gone.
  if (physics_) physics_->Forget(*this);
}

void Rigidbody::OnEnable() { world().physics().Register(*this); }

void Rigidbody::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace furrow
