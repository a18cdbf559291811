#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace furrow {

class VehicleController;

// Drives a vehicle only by setting its inputs, as a player would. Call Tick once per frame
// before the frame runs. It copes with a maximum speed cut mid-way and with a vehicle that is
// frozen (kinematic or not controllable) for a while: it keeps asking and goes on when the
// vehicle moves again.
class Autopilot {
 public:
  enum class Status { Idle, Driving, Arrived, NoVehicle };

  Autopilot() = default;
  explicit Autopilot(VehicleController* vehicle);

  void SetVehicle(VehicleController* vehicle);
  // To `target` by the level's road when a level route is active (as a player keeps to the
  // roads, gates and bridges), else straight. Arrival: within `radius` on the ground plane.
  void DriveTo(Vector3 target, float radius);
  // Straight at `target`, for driving about inside a field.
  void DriveStraightTo(Vector3 target, float radius);
  // Through each point of `path` in turn, arriving at its last.
  void DriveAlong(std::vector<Vector3> path, float radius);
  // Forgets the destination and brakes.
  void Stop();
  // Sets the vehicle's inputs for this frame; on arrival it brakes to a stop.
  Status Tick();

  Status status() const { return status_; }
  // The destination: the last point of the path.
  Vector3 target() const { return path_.empty() ? Vector3::Zero() : path_.back(); }

 private:
  // Moves on past the points of the way that the vehicle has reached or gone by.
  void PassReachedPoints(Vector3 position);
  // Slow enough to make the turn toward the next point, to round the corner after it, and to
  // stop at the end.
  float WantedSpeed(const VehicleController& v, Vector3 position, float angle, float distance,
                    float tightest, bool last) const;
  // Ground distance still to drive from `from` through the rest of the path.
  float Remaining(Vector3 from) const;
  // Sets backing-off inputs and returns true while it is getting clear of an obstacle.
  bool BackOff(VehicleController& v, float side);

  Ref<VehicleController> vehicle_{"Autopilot.vehicle"};
  std::vector<Vector3> path_;
  std::size_t next_ = 0;  // the point of the path being driven to
  float radius_ = 1;
  Status status_ = Status::Idle;
  bool reversing_ = false;  // backing up out of a turn too tight to make forwards
  // Stuck against something solid: no headway for a while although asked to move.
  Vector3 anchor_;          // where the vehicle was when it last made headway
  float sinceHeadway_ = 0;  // seconds since then
  float lastThrottle_ = 0;  // the way it was last asked to go
  float backingOff_ = 0;    // seconds left of backing away from what it ran into
  float backOffThrottle_ = 0;
};

}  // namespace furrow
