#include "vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {
// Below this the approach slows no further, so the last metres do not take for ever.
constexpr float kCrawlSpeed = 3;
// Out of a reverse once the target is this far outside the tightest turn.
constexpr float kReverseExitFactor = 1.4f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

void Autopilot::DriveTo(Vector3 target, float radius) {
  target_ = target;
  radius_ = std::max(radius, 0.01f);
  status_ = Status::Driving;
  reversing_ = false;
}

void Autopilot::Stop() {
  status_ = Status::Idle;
  reversing_ = false;
  if (VehicleController* v = vehicle_.Get()) v->SetInputs(DriveInputs{0, 1, 0});
}

Autopilot::Status Autopilot::Tick() {
  VehicleController* v = vehicle_.Get();
  if (!v) return status_ = Status::NoVehicle;
  if (status_ == Status::NoVehicle) status_ = Status::Driving;
  if (status_ == Status::Idle) return status_;

  const Transform& t = v->transform();
  Vector3 to = Flat(target_ - t.position());
  float distance = to.Length();
  if (distance <= radius_) {
    v->SetInputs(DriveInputs{0, 1, 0});
    return status_ = Status::Arrived;
  }
  status_ = Status::Driving;

  Vector3 forward = Flat(t.forward()).Normalized();
  if (forward.SqrLength() == 0) forward = Vector3::Forward();
  Vector3 right = Vector3::Cross(Vector3::Up(), forward);
  float ahead = Vector3::Dot(to, forward);
  float side = Vector3::Dot(to, right);
  float angle = std::atan2(side, ahead);  // radians, positive to the right
  float steerLimit = std::clamp(v->maxSteerAngle, 1.0f, 89.0f) * kDegToRad;
  float tightest = v->wheelBase > 0 ? v->wheelBase / std::tan(steerLimit) : 0.0f;

  // A target inside the tightest turn cannot be reached forwards: back up with the wheels
  // the other way until it lies well outside.
  Vector3 turnCentre = right * (side >= 0 ? tightest : -tightest);
  float fromCentre = (to - turnCentre).Length();
  bool canReverse = v->maxReverseSpeed > 0 && v->maxSpeed > 0;
  if (!canReverse || fromCentre > tightest * kReverseExitFactor) reversing_ = false;
  if (canReverse && fromCentre < tightest) reversing_ = true;

  float speed = v->currentSpeed;
  if (reversing_) {
    v->SetInputs(DriveInputs{-1, 0, side >= 0 ? -1.0f : 1.0f});
    return status_;
  }

  float steer = std::clamp(angle / steerLimit, -1.0f, 1.0f);
  // Slow enough to make the turn, and to stop by the target.
  float cap = std::max(v->maxSpeed, 0.0f);
  float turnRate = std::max(v->maxTurnRate, 1.0f) * kDegToRad;
  float bend = std::sin(std::min(std::fabs(angle), kPi / 2));
  float turnSpeed = bend > 1e-3f ? turnRate * distance / (2 * bend) : cap;
  float stopSpeed = std::sqrt(std::max(v->brakeDeceleration, 1.0f) * distance);
  float wanted = std::min({cap, turnSpeed, std::max(stopSpeed, kCrawlSpeed)});
  if (std::fabs(angle) > kPi / 2) wanted = std::min(wanted, std::max(kCrawlSpeed, 0.25f * cap));

  float error = wanted - speed;
  DriveInputs inputs;
  inputs.steer = steer;
  inputs.throttle = std::clamp(error * 0.5f, 0.0f, 1.0f);
  inputs.brake = error < -1 ? std::clamp(-error * 0.2f, 0.0f, 1.0f) : 0.0f;
  v->SetInputs(inputs);
  return status_;
}

}  // namespace furrow
