#pragma once

#include <cstdint>

#include "engine/physics/collider.h"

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
  // What a shape is worked out from: a collider whose pose, centre and size are bit for bit
  // those of the last call gets the last shape again (a body at rest, or one read several
  // times a step), and one that has only moved gets it moved (a body driving straight).
  struct ShapeInputs {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale, centre, size;
  };
  static_assert(sizeof(ShapeInputs) == 16 * sizeof(float), "compared byte for byte: no padding");

  Vector3 size_ = Vector3::One();
  mutable ShapeInputs lastInputs_;
  mutable PhysicsShape lastShape_;
  mutable Vector3 lastReach_;                  // lastShape_'s BoxReach
  mutable std::uint32_t lastPoseChanges_ = 0;  // the transform's count when last worked out
  mutable bool lastKnown_ = false;
};

}  // namespace furrow
