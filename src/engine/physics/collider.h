#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_shape.h"

namespace furrow {

class PhysicsWorld;
class Rigidbody;

// A trigger volume or solid shape in its object's space (the object's scale applies). It takes
// part in physics while its object is active in the hierarchy.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // In the object's space. Set from code through SetCentre so that a resting collider's cached
  // place is refreshed.
  Vector3 centre() const { return centre_; }
  void SetCentre(Vector3 centre);

  // The Rigidbody on this object or the nearest ancestor; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const { return attached_; }
  bool CompareTag(std::string_view tag) const;
  // The shape in world space as the transforms stand now.
  virtual PhysicsShape WorldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ShapeChanged();
  Vector3 centre_;

 private:
  friend class PhysicsWorld;
  friend class PhysicsBroadPhase;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  Rigidbody* attached_ = nullptr;
  std::uint64_t serial_ = 0;  // registration order; 0 while not registered
  int slot_ = -1;             // the physics world's bookkeeping index
};

}  // namespace furrow
