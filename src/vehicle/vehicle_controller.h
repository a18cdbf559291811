#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "vehicle/drive_inputs.h"

namespace furrow {

class Rigidbody;
template <class T>
class TypeBuilder;

// Drives the Rigidbody on its own object with a simple bicycle model on the ground plane: the
// speed along the vehicle's forward follows throttle and brake, the front wheels follow steer
// at a steering rate and come back to straight when it is let go, the heading turns with the
// wheels in proportion to the speed (not at all at standstill) about a point on its centre line
// (pivotAhead, the rear axle), so its tail does not swing out into a fence beside it, and the
// body's drag slows it.
// The model runs at the start of each physics step (inputs and limits set before it count at
// once), then the step moves the body. A kinematic body is not driven (the vehicle is frozen:
// speed 0). Speeds are in km/h, as drivers read them; the rest of the tuning in metres and
// seconds.
class VehicleController : public Behaviour {
 public:
  static void Describe(TypeBuilder<VehicleController>& type);
  static constexpr float kKmhPerMetrePerSecond = 3.6f;

  // km/h; the speed never exceeds it in either direction (0 stops the vehicle).
  float maxSpeed = 50;
  // Signed speed along forward in km/h, as the model reports it; game code may set it (the
  // vehicle then goes on from that speed).
  float currentSpeed = 0;
  // While false, the inputs are ignored: the vehicle rolls out.
  bool canControl = true;

  // Inputs, read each Update (clamped to their ranges).
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  void SetInputs(const DriveInputs& inputs);

  // Tuning: a tractor's (the templates set a harvester's).
  float acceleration = 3;        // m/s^2 at full throttle
  float brakeDeceleration = 7;   // m/s^2 at full brake
  float rollDeceleration = 1.5;  // m/s^2 with no throttle
  float maxForwardSpeed = 50;    // km/h, the vehicle's own top speed; also capped by maxSpeed
  float maxReverseSpeed = 15;    // km/h; reverse is also capped by maxSpeed
  float maxSteerAngle = 35;      // degrees at the front wheels
  float steerRate = 2.5;         // full lock per second as the wheel is turned
  float steerReturnRate = 3;     // full lock per second back to straight when let go
  float wheelBase = 2.6f;        // metres between the axles
  float maxTurnRate = 60;        // degrees per second
  float pivotAhead = -0.9f;      // metres ahead of the body's origin of the axle it turns about
  float contactCrawl = 2;        // m/s the wheels keep against a solid the body slides on

  // In metres per second, as the model works.
  float speedMetresPerSecond() const { return currentSpeed / kKmhPerMetrePerSecond; }
  float maxSpeedMetresPerSecond() const { return maxSpeed / kKmhPerMetrePerSecond; }
  // What the vehicle reaches forwards now: the lower of maxSpeed and its own top speed.
  float forwardCapMetresPerSecond() const;
  // Where the front wheels point: -1 (full left) .. 1 (full right) of maxSteerAngle.
  float steerPosition() const { return steerPosition_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // picks up a Rigidbody added after the controller
  // Advances the model by `deltaTime` seconds and sets the body's velocities (what each
  // physics step does).
  void Drive(float deltaTime);

 private:
  void Attach();
  Ref<Rigidbody> driven_;
  float reportedSpeed_ = 0;  // what we last wrote to currentSpeed
  float setSpeed_ = 0;       // m/s along forward that we last gave the body
  float steerPosition_ = 0;
  bool missingBodyLogged_ = false;
};

}  // namespace furrow
