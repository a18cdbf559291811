#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "vehicle/drive_inputs.h"

namespace furrow {

class Rigidbody;
template <class T>
class TypeBuilder;

// Drives the Rigidbody on its own object with a simple bicycle model on the ground plane: the
// speed along the vehicle's forward follows throttle and brake, the heading turns with steer
// in proportion to the speed, and the body's drag slows it. The model runs at the start of each
// physics step (inputs and limits set before it count at once), then the step moves the body.
// A kinematic body is not driven (the vehicle is frozen: speed 0).
class VehicleController : public Behaviour {
 public:
  static void Describe(TypeBuilder<VehicleController>& type);

  // Units per second; the speed never exceeds it in either direction (0 stops the vehicle).
  float maxSpeed = 50;
  // Signed speed along forward, as the model reports it; game code may set it (the vehicle
  // then goes on from that speed).
  float currentSpeed = 0;
  // While false, the inputs are ignored: the vehicle rolls out.
  bool canControl = true;

  // Inputs, read each Update (clamped to their ranges).
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  void SetInputs(const DriveInputs& inputs);

  // Tuning.
  float acceleration = 12;       // units/s^2 at full throttle
  float brakeDeceleration = 30;  // units/s^2 at full brake
  float rollDeceleration = 3;    // units/s^2 with no throttle
  float maxReverseSpeed = 12;    // reverse is also capped by maxSpeed
  float maxSteerAngle = 35;      // degrees at the front wheels
  float wheelBase = 3;           // units between the axles
  float maxTurnRate = 60;        // degrees per second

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
  bool missingBodyLogged_ = false;
};

}  // namespace furrow
