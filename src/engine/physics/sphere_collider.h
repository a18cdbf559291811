#pragma once

#include "engine/physics/collider.h"

namespace furrow {

template <class T>
class TypeBuilder;

// The radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider>& type);

  float radius() const { return radius_; }
  void SetRadius(float radius);
  PhysicsShape WorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace furrow
