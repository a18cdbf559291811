#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace furrow {

class PhysicsWorld;
template <class T>
class TypeBuilder;

// Makes its object (and the colliders below it) a moving body. Each physics step a
// non-kinematic body's velocity is slowed by drag (v *= 1 / (1 + drag * dt)) and then moves
// it, its solid colliders stopped by static solid ones (PhysicsWorld); a kinematic body is not
// moved by physics, whatever its velocity says. No gravity.
class Rigidbody : public Component {
 public:
  static void Describe(TypeBuilder<Rigidbody>& type);
  ~Rigidbody() override;

  float drag = 0;
  float angularDrag = 0.05f;
  bool isKinematic = false;
  Vector3 velocity;         // world units per second
  Vector3 angularVelocity;  // radians per second about world axes
  // Set by a driving model on this object: called at the start of every physics step, before
  // the body moves, so that limits set since the last step already hold for this one.
  std::function<void(float deltaTime)> beforeStep;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while registered
};

}  // namespace furrow
