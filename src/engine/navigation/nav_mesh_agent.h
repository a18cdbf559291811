#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

// A walker on flat ground: each Update it moves straight towards its destination at `speed`
// (metres per second of game time), keeping its height and turning to face where it goes.
class NavMeshAgent : public Behaviour {
 public:
  static void Describe(TypeBuilder<NavMeshAgent>& type);

  float speed = 3.5f;
  float stoppingDistance = 0;
  bool isStopped = false;  // keeps the destination but does not move

  // Always reachable on flat ground: returns true. Non-finite points are refused (false).
  bool SetDestination(Vector3 target);
  bool hasDestination() const { return hasDestination_; }
  Vector3 destination() const { return destination_; }
  // Distance on the ground to the destination; 0 without one.
  float remainingDistance() const;
  // Has a destination and stands within stoppingDistance of it.
  bool arrived() const;
  void ResetPath() { hasDestination_ = false; }

  void Update() override;

 private:
  // Quaternion::LookRotation(direction), kept for the last direction's normalised bits.
  Quaternion Facing(Vector3 direction);

  Vector3 destination_;
  bool hasDestination_ = false;
  bool facingKnown_ = false;
  Vector3 facingUnit_;
  Quaternion facing_;
};

}  // namespace furrow
