#pragma once

#include "engine/collider.h"

namespace furrow {

template <class T>
class TypeBuilder;

class BoxCollider : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& type);

  // Full edge lengths in the object's space.
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);
  PhysicsShape WorldShape() const override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace furrow
