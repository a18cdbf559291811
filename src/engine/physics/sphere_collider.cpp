/*
 * Gives a sphere's shape in world space, computed anew from the transform at each call.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace furrow {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

PhysicsShape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  // A sphere cannot stretch, so the largest absolute scale counts: scale (1, -3, 2) with radius
  // 0.5 gives 1.5.
  float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return PhysicsShape::Sphere(t.TransformPoint(centre_), radius_ * largest);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Field<bool>("isTrigger", &SphereCollider::isTrigger)
      .Field<Vector3>("centre", &SphereCollider::centre_)
      .Field("radius", &SphereCollider::radius_);
}

}  // namespace furrow
