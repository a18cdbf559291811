#include "vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/level_route.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {
// Below this the approach slows no further, so the last metres do not take for ever.
constexpr float kCrawlSpeed = 3;
// Out of a reverse once the target is this far outside the tightest turn.
constexpr float kReverseExitFactor = 1.4f;
// A point on the way (not the destination) counts as passed this close.
constexpr float kPassRadius = 3;
// No headway for this long while asked to move means something solid is in the way: go the
// other way for a while with the wheels turned, as a driver would, then try again.
constexpr float kStuckSeconds = 1.5f;
constexpr float kHeadway = 0.5f;
constexpr float kBackOffSeconds = 1.5f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
float GroundDistance(Vector3 a, Vector3 b) { return Flat(b - a).Length(); }
}  // namespace

Autopilot::Autopilot(VehicleController* vehicle) : vehicle_(vehicle) {}

void Autopilot::SetVehicle(VehicleController* vehicle) { vehicle_ = vehicle; }

void Autopilot::DriveTo(Vector3 target, float radius) {
  LevelRoute* route = LevelRoute::Active();
  VehicleController* v = vehicle_.Get();
  if (route && v)
    DriveAlong(route->RoadBetween(v->transform().position(), target), radius);
  else
    DriveStraightTo(target, radius);
}

void Autopilot::DriveStraightTo(Vector3 target, float radius) { DriveAlong({target}, radius); }

void Autopilot::DriveAlong(std::vector<Vector3> path, float radius) {
  path_ = std::move(path);
  next_ = 0;
  radius_ = std::max(radius, 0.01f);
  status_ = path_.empty() ? Status::Idle : Status::Driving;
  reversing_ = false;
  sinceHeadway_ = backingOff_ = 0;
  if (VehicleController* v = vehicle_.Get()) anchor_ = v->transform().position();
}

bool Autopilot::BackOff(VehicleController& v, float side) {
  Vector3 position = v.transform().position();
  Rigidbody* body = v.GetComponent<Rigidbody>();
  float dt = static_cast<float>(v.world().time().deltaTime);
  bool free = v.canControl && v.maxSpeed > 0 && body && !body->isKinematic;
  if (!free || GroundDistance(position, anchor_) > kHeadway) {
    anchor_ = position;
    sinceHeadway_ = 0;
  } else {
    sinceHeadway_ += dt;
  }
  if (sinceHeadway_ > kStuckSeconds) {
    anchor_ = position;
    sinceHeadway_ = 0;
    backingOff_ = kBackOffSeconds;
    backOffThrottle_ = lastThrottle_ < 0 ? 1.0f : -1.0f;
  }
  if (backingOff_ <= 0) return false;
  backingOff_ -= dt;
  // Backing up, the wheels point away from the target's side; going forwards, towards it.
  float turn = side >= 0 ? 1.0f : -1.0f;
  v.SetInputs(DriveInputs{backOffThrottle_, 0, backOffThrottle_ < 0 ? -turn : turn});
  return true;
}

void Autopilot::Stop() {
  status_ = Status::Idle;
  reversing_ = false;
  if (VehicleController* v = vehicle_.Get()) v->SetInputs(DriveInputs{0, 1, 0});
}

float Autopilot::Remaining(Vector3 from) const {
  float total = 0;
  for (std::size_t i = next_; i < path_.size(); ++i) {
    total += GroundDistance(from, path_[i]);
    from = path_[i];
  }
  return total;
}

void Autopilot::PassReachedPoints(Vector3 position) {
  // A point on the way is passed when near, or when the vehicle has gone by it close enough
  // (beyond it, seen along the way on).
  while (next_ + 1 < path_.size()) {
    float near = GroundDistance(position, path_[next_]);
    bool beyond =
        Vector3::Dot(Flat(position - path_[next_]), Flat(path_[next_ + 1] - path_[next_])) > 0;
    if (near > kPassRadius && !(beyond && near <= 2 * kPassRadius)) break;
    ++next_;
  }
}

float Autopilot::WantedSpeed(const VehicleController& v, Vector3 position, float angle,
                             float distance, float tightest, bool last) const {
  float cap = v.forwardCapMetresPerSecond();
  float turnRate = std::max(v.maxTurnRate, 1.0f) * kDegToRad;
  float braking = std::max(v.brakeDeceleration, 1.0f);
  float bend = std::sin(std::min(std::fabs(angle), kPi / 2));
  float turnSpeed = bend > 1e-3f ? turnRate * distance / (2 * bend) : cap;
  float stopSpeed = std::sqrt(braking * Remaining(position));
  float cornerSpeed = cap;
  if (!last) {
    Vector3 in = Flat(path_[next_] - position), out = Flat(path_[next_ + 1] - path_[next_]);
    float cosine = in.Length() > 0 && out.Length() > 0
                       ? Vector3::Dot(in.Normalized(), out.Normalized())
                       : 1.0f;
    float corner = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    // Rounding the corner within the pass radius: a turn of radius r at the body's turn rate.
    float r = std::max(kPassRadius / std::max(std::tan(corner / 2), 1e-3f), tightest);
    float allowed = std::max(turnRate * r, kCrawlSpeed);
    cornerSpeed = std::sqrt(allowed * allowed + braking * std::max(distance - kPassRadius, 0.0f));
  }
  float wanted = std::min({cap, turnSpeed, cornerSpeed, std::max(stopSpeed, kCrawlSpeed)});
  if (std::fabs(angle) > kPi / 2) wanted = std::min(wanted, std::max(kCrawlSpeed, 0.25f * cap));
  return wanted;
}

Autopilot::Status Autopilot::Tick() {
  VehicleController* v = vehicle_.Get();
  if (!v) return status_ = Status::NoVehicle;
  if (status_ == Status::NoVehicle) status_ = path_.empty() ? Status::Idle : Status::Driving;
  if (status_ == Status::Idle) return status_;

  const Transform& t = v->transform();
  Vector3 position = t.position();
  PassReachedPoints(position);
  bool last = next_ + 1 == path_.size();
  Vector3 to = Flat(path_[next_] - position);
  float distance = to.Length();
  if (last && distance <= radius_) {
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
  Vector3 turnCentre = right * (side >= 0 ? tightest : -tightest) + forward * v->pivotAhead;
  float fromCentre = (to - turnCentre).Length();
  bool canReverse = v->maxReverseSpeed > 0 && v->maxSpeed > 0;
  if (!canReverse || fromCentre > tightest * kReverseExitFactor) reversing_ = false;
  if (canReverse && fromCentre < tightest) reversing_ = true;

  float speed = v->speedMetresPerSecond();
  if (BackOff(*v, side)) return status_;
  if (reversing_) {
    lastThrottle_ = -1;
    v->SetInputs(DriveInputs{-1, 0, side >= 0 ? -1.0f : 1.0f});
    return status_;
  }

  float steer = std::clamp(angle / steerLimit, -1.0f, 1.0f);
  float wanted = WantedSpeed(*v, position, angle, distance, tightest, last);
  float error = wanted - speed;
  lastThrottle_ = 1;
  DriveInputs inputs;
  inputs.steer = steer;
  inputs.throttle = std::clamp(error * 0.5f, 0.0f, 1.0f);
  inputs.brake = error < -1 ? std::clamp(-error * 0.2f, 0.0f, 1.0f) : 0.0f;
  v->SetInputs(inputs);
  return status_;
}

}  // namespace furrow
