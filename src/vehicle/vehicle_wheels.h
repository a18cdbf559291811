#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace furrow {

class Transform;
template <class T>
class TypeBuilder;

// Turns a vehicle's wheels as it drives: each wheel rolls about its own x axis by the distance
// the vehicle went along its heading, and the steered wheels turn about the vertical with the
// vehicle controller's steering (on the same object). Wheels behind the axle they steer about,
// as a harvester's, take a steerDirection of -1.
class VehicleWheels : public Behaviour {
 public:
  static void Describe(TypeBuilder<VehicleWheels>& type);
  // A jump further than this in one frame is the vehicle being placed, not driven.
  static constexpr float kLongestRoll = 5;

  std::vector<Ref<Transform>> steeredWheels;
  float steeredRadius = 0.5f;
  std::vector<Ref<Transform>> otherWheels;
  float otherRadius = 0.5f;
  float steerDirection = 1;

  void OnEnable() override;
  void LateUpdate() override;

  // Degrees each group has rolled so far.
  float steeredRoll() const { return steeredRoll_; }
  float otherRoll() const { return otherRoll_; }

 private:
  Vector3 last_;
  float steeredRoll_ = 0;
  float otherRoll_ = 0;
};

}  // namespace furrow
