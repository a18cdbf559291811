/*
 * Describes a box to the physics code, converting its local size and centre to world space on each
 * WorldShape call.
 */
#include "engine/box_collider.h"

#include <cmath>

#include "engine/transform.h"
#include "engine/type_registry.h"

namespace furrow {

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

PhysicsShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  // The shape takes half extents: a size of 2 under a scale of 3 gives 3 on that axis.
  Vector3 half{size_.x * scale.x * 0.5f, size_.y * scale.y * 0.5f, size_.z * scale.z * 0.5f};
  return PhysicsShape::Box(t.TransformPoint(centre_), half, t.rotation());
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Field<bool>("isTrigger", &BoxCollider::isTrigger)
      .Field<Vector3>("centre", &BoxCollider::centre_)
      .Field("size", &BoxCollider::size_);
}

}  // namespace furrow
