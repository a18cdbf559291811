#include "app/frontend/frame_stepper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace furrow {

namespace {
// Wall time is measured in doubles: a step that is due up to this much early still runs, so
// that rounding cannot hold one back a whole window frame.
constexpr double kDueTolerance = 1e-9;
}  // namespace

int FrameStepper::Advance(double wallSeconds, const std::function<void()>& beforeStep) {
  if (std::isfinite(wallSeconds) && wallSeconds > 0) pending_ += wallSeconds;
  int due = static_cast<int>(std::floor((pending_ + kDueTolerance) / kStep));
  int steps = std::min(due, kMaxStepsPerFrame);
  pending_ = steps < due ? 0 : std::max(pending_ - steps * kStep, 0.0);
  for (int i = 0; i < steps; ++i) {
    if (beforeStep) beforeStep();
    world_.RunFrame();
  }
  return steps;
}

}  // namespace furrow
