#include "vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace furrow {

namespace {
// Sliding on at this share of the wished speed or more, a vehicle only glances off a solid.
constexpr float kGlancingShare = 0.7f;

// Inputs come from devices and scripts: anything that is not a number reads as 0.
float Sane(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

// Stops at 0 instead of crossing it, so braking cannot push the vehicle the other way. The amount
// must not be negative.
float TowardsZero(float v, float amount) {
  if (v > 0) return std::max(v - amount, 0.0f);
  return std::min(v + amount, 0.0f);
}

// The heading on the ground plane; a vehicle tipped onto its nose keeps +z.
Vector3 FlatForward(const Transform& t) {
  Vector3 f = t.forward();
  f.y = 0;
  return f.SqrLength() > 1e-8f ? f.Normalized() : Vector3::Forward();
}
}  // namespace

void VehicleController::SetInputs(const DriveInputs& inputs) {
  throttle = inputs.throttle;
  brake = inputs.brake;
  steer = inputs.steer;
}

void VehicleController::OnEnable() { Attach(); }

void VehicleController::OnDisable() {
  // The callback holds a raw `this`, so it must not stay on the body once the controller is
  // disabled.
  if (Rigidbody* body = driven_.Get()) body->beforeStep = nullptr;
  driven_.Reset();
}

void VehicleController::Update() {
  if (!driven_) Attach();
}

void VehicleController::Attach() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) {
    // Update comes here every frame while there is no body; the flag keeps that to one error.
    if (missingBodyLogged_) return;
    missingBodyLogged_ = true;
    Log::Error("VehicleController on " + gameObject().Path() + " has no Rigidbody on its object");
    return;
  }
  driven_ = body;
  body->beforeStep = [this](float dt) { Drive(dt); };
}

void VehicleController::Drive(float dt) {
  Rigidbody* body = driven_.Get();
  if (!body) return;
  if (body->isKinematic) {
    // Frozen: it starts from rest when released.
    body->velocity = Vector3::Zero();
    body->angularVelocity = Vector3::Zero();
    currentSpeed = reportedSpeed_ = setSpeed_ = 0;
    steerPosition_ = 0;
    return;
  }
  Vector3 forward = FlatForward(transform());
  // The body's velocity carries the drag of the last physics step, unless game code has set
  // the speed since.
  float speed = currentSpeed != reportedSpeed_ ? speedMetresPerSecond()
                                               : Vector3::Dot(body->velocity, forward);
  if (!std::isfinite(speed)) speed = 0;
  // A solid took some of last step's speed (the body slid along it). Glancing off it, the
  // wheels keep their speed, since reading the slide back each step would brake the vehicle to
  // nothing against a fence it runs along; driven hard into it they still turn at a crawl, so
  // the vehicle slides along and can steer away instead of stalling.
  const float kept = setSpeed_ / (1.0f + std::max(body->drag, 0.0f) * dt);
  if (currentSpeed == reportedSpeed_ && std::fabs(speed) < std::fabs(kept) * 0.98f) {
    const bool glancing = body->velocity.Length() >= std::fabs(kept) * kGlancingShare;
    speed = glancing
                ? kept
                : std::copysign(std::max(std::fabs(speed), std::min(std::fabs(kept), contactCrawl)),
                                kept);
  }

  float drive = canControl ? Sane(throttle, -1, 1) : 0.0f;
  float braking = canControl ? Sane(brake, 0, 1) : 0.0f;
  float turn = canControl ? Sane(steer, -1, 1) : 0.0f;
  // Throttle against the motion brakes first.
  if ((speed > 0 && drive < 0) || (speed < 0 && drive > 0)) {
    braking = std::max(braking, std::fabs(drive));
    drive = 0;
  }
  if (dt > 0) {
    speed += drive * acceleration * dt;
    float slowing = braking * brakeDeceleration + (drive == 0 ? rollDeceleration : 0.0f);
    speed = TowardsZero(speed, std::max(slowing, 0.0f) * dt);
  }
  float forwardCap = forwardCapMetresPerSecond();
  float reverseCap = std::min(forwardCap, std::max(maxReverseSpeed / kKmhPerMetrePerSecond, 0.0f));
  speed = std::clamp(speed, -reverseCap, forwardCap);

  // The wheels follow the steering at its rate; let go, they come back to straight.
  bool returning = std::fabs(turn) < std::fabs(steerPosition_) &&
                   (turn == 0 || (turn > 0) == (steerPosition_ > 0));
  float rate = std::max(returning ? steerReturnRate : steerRate, 0.0f);
  if (dt > 0) {
    float gap = turn - steerPosition_;
    steerPosition_ += std::clamp(gap, -rate * dt, rate * dt);
  }
  if (!std::isfinite(steerPosition_)) steerPosition_ = 0;

  float yawRate = 0;
  if (wheelBase > 0)
    yawRate = speed * std::tan(steerPosition_ * maxSteerAngle * kDegToRad) / wheelBase;
  float maxRate = std::max(maxTurnRate, 0.0f) * kDegToRad;
  yawRate = std::clamp(yawRate, -maxRate, maxRate);

  // Turning about the pivot, the origin swings round it: the step turns the body about its
  // origin, so the origin also moves by what keeps the pivot on its line.
  Vector3 swing;
  if (dt > 0 && yawRate != 0 && std::isfinite(pivotAhead)) {
    Vector3 turned = Quaternion::AngleAxis(yawRate * dt * kRadToDeg, Vector3::Up()) * forward;
    swing = (forward - turned) * (pivotAhead / dt);
  }
  body->velocity = forward * speed + swing;
  body->angularVelocity = Vector3{0, yawRate, 0};
  setSpeed_ = speed;
  currentSpeed = reportedSpeed_ = speed * kKmhPerMetrePerSecond;
}

float VehicleController::forwardCapMetresPerSecond() const {
  return std::max(std::min(maxSpeed, maxForwardSpeed) / kKmhPerMetrePerSecond, 0.0f);
}

void VehicleController::Describe(TypeBuilder<VehicleController>& type) {
  type.Field("maxSpeed", &VehicleController::maxSpeed)
      .Field("currentSpeed", &VehicleController::currentSpeed)
      .Field("canControl", &VehicleController::canControl)
      .Field("acceleration", &VehicleController::acceleration)
      .Field("brakeDeceleration", &VehicleController::brakeDeceleration)
      .Field("rollDeceleration", &VehicleController::rollDeceleration)
      .Field("maxForwardSpeed", &VehicleController::maxForwardSpeed)
      .Field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
      .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .Field("steerRate", &VehicleController::steerRate)
      .Field("steerReturnRate", &VehicleController::steerReturnRate)
      .Field("wheelBase", &VehicleController::wheelBase)
      .Field("maxTurnRate", &VehicleController::maxTurnRate)
      .Field("pivotAhead", &VehicleController::pivotAhead)
      .Field("contactCrawl", &VehicleController::contactCrawl);
}

}  // namespace furrow
