#pragma once

#include <functional>

namespace furrow {

class World;

// Runs the world in whole frames of one fixed length, however long the window's frames are:
// the wall time of each window frame is added up and every complete step in it runs as one
// world frame, so that the window plays exactly what a fixed-step headless run plays. A
// window frame runs at most kMaxStepsPerFrame steps (what the wall clock lets through after a
// stall); time beyond that is dropped, not caught up.
class FrameStepper {
 public:
  static constexpr double kStep = 0.02;
  static constexpr int kMaxStepsPerFrame = 12;

  // `world` must run on a fixed clock of kStep.
  explicit FrameStepper(World& world) : world_(world) {}

  // Adds `wallSeconds` and runs the steps now due, calling `beforeStep` before each; returns
  // how many ran.
  int Advance(double wallSeconds, const std::function<void()>& beforeStep);
  // How far the wall clock has gone into the next step, 0 to 1.
  float IntoNextStep() const { return static_cast<float>(pending_ / kStep); }

 private:
  World& world_;
  double pending_ = 0;
};

}  // namespace furrow
