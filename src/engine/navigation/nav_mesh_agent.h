#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

class Transform;

// A walker on flat ground: each Update it moves straight towards its destination at `speed`
// (metres per second of game time), keeping its height and facing where it goes.
//
// The walk to a destination is worked out once, from where the agent stands when it sets off,
// and followed frame by frame; it is worked out again whenever anything else moves the agent
// or one of its ancestors.
class NavMeshAgent : public Behaviour {
 public:
  static void Describe(TypeBuilder<NavMeshAgent>& type);

  float speed = 3.5f;
  float stoppingDistance = 0;
  bool isStopped = false;  // keeps the destination but does not move

  // Called at the end of each Update in which the agent stands arrived (see arrived), for a
  // script that sends it on: in the same frame, without a poll of its own.
  std::function<void()> onArrived;

  // Always reachable on flat ground: returns true. Non-finite points are refused (false).
  bool SetDestination(Vector3 target);
  bool hasDestination() const { return hasDestination_; }
  Vector3 destination() const { return destination_; }
  // Distance on the ground to the destination; 0 without one.
  float remainingDistance() const;
  // Has a destination and stands within stoppingDistance of it.
  bool arrived() const;
  void ResetPath() {
    hasDestination_ = false;
    walkKnown_ = false;
  }

  void Update() override;

 private:
  // The straight walk from where the agent stood to its destination, in its parent's space so
  // that each step is one write of the local position.
  struct Walk {
    float length = 0;     // on the ground, from the start to the destination
    float travelled = 0;  // along it so far
    Vector3 localStart, localGoal;
    Vector3 localPerMetre;  // local offset per metre walked
    bool turnDue = false;   // the facing is set with the first step
    Quaternion facing;
    std::uint32_t poseChanges = 0;  // the transform's count after the walk's last write
  };
  bool WalkHolds(const Transform& t) const;
  void PlanWalk(const Transform& t);
  // One frame's walk; whether the agent stands arrived after it.
  bool Step(Transform& t);

  Vector3 destination_;
  bool hasDestination_ = false;
  bool walkKnown_ = false;
  Walk walk_;
};

}  // namespace furrow
