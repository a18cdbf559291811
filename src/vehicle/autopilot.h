#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace furrow {

class VehicleController;

// Drives a vehicle to a point on the ground plane only by setting its inputs, as a player
// would. Call Tick once per frame before the frame runs. It copes with a maximum speed cut
// mid-way and with a vehicle that is frozen (kinematic or not controllable) for a while: it
// keeps asking and goes on when the vehicle moves again.
class Autopilot {
 public:
  enum class Status { Idle, Driving, Arrived, NoVehicle };

  Autopilot() = default;
  explicit Autopilot(VehicleController* vehicle) : vehicle_(vehicle) {}

  void SetVehicle(VehicleController* vehicle) { vehicle_ = vehicle; }
  // Arrival: the vehicle's position is within `radius` of `target` on the ground plane.
  void DriveTo(Vector3 target, float radius);
  // Forgets the destination and brakes.
  void Stop();
  // Sets the vehicle's inputs for this frame; on arrival it brakes to a stop.
  Status Tick();

  Status status() const { return status_; }
  Vector3 target() const { return target_; }

 private:
  Ref<VehicleController> vehicle_{"Autopilot.vehicle"};
  Vector3 target_;
  float radius_ = 1;
  Status status_ = Status::Idle;
  bool reversing_ = false;  // backing up out of a turn too tight to make forwards
};

}  // namespace furrow
