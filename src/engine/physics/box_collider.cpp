#include "engine/physics/box_collider.h"

#include <cmath>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace furrow {

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

PhysicsShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  ShapeInputs in{t.position(), t.rotation(), t.lossyScale(), centre_, size_};
  if (lastKnown_ && std::memcmp(&in, &lastInputs_, sizeof in) == 0) return lastShape_;
  Vector3 scale = in.scale;
  Vector3 half{size_.x * scale.x * 0.5f, size_.y * scale.y * 0.5f, size_.z * scale.z * 0.5f};
  lastShape_ = PhysicsShape::Box(t.TransformPoint(centre_), half, in.rotation);
  lastInputs_ = in;
  lastKnown_ = true;
  return lastShape_;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Field<bool>("isTrigger", &BoxCollider::isTrigger)
      .Field<Vector3>("centre", &BoxCollider::centre_)
      .Field("size", &BoxCollider::size_);
}

}  // namespace furrow
