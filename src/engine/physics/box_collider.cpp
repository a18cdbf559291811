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

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

PhysicsShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  // Nothing moved the transform since: the pose is the one the last shape was made from.
  if (lastKnown_ && t.poseChanges() == lastPoseChanges_ && SameBits(centre_, lastInputs_.centre) &&
      SameBits(size_, lastInputs_.size))
    return lastShape_;
  ShapeInputs in{t.position(), t.rotation(), t.lossyScale(), centre_, size_};
  lastPoseChanges_ = t.poseChanges();
  if (lastKnown_ && SameBits(in, lastInputs_)) return lastShape_;
  if (lastKnown_ && SameBits(in.rotation, lastInputs_.rotation) &&
      SameBits(in.scale, lastInputs_.scale) && SameBits(in.centre, lastInputs_.centre) &&
      SameBits(in.size, lastInputs_.size)) {
    // The same axes and size as the last shape, so the same reach from a new centre.
    lastShape_.centre = t.TransformPoint(centre_);
    lastShape_.boundsMin = lastShape_.centre - lastReach_;
    lastShape_.boundsMax = lastShape_.centre + lastReach_;
    lastInputs_ = in;
    return lastShape_;
  }
  Vector3 scale = in.scale;
  Vector3 half{size_.x * scale.x * 0.5f, size_.y * scale.y * 0.5f, size_.z * scale.z * 0.5f};
  lastShape_ = PhysicsShape::Box(t.TransformPoint(centre_), half, in.rotation);
  lastReach_ = lastShape_.BoxReach();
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
