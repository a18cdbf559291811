#pragma once

#include "engine/core/world.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

// Level 01 with the plough down, driving across its field while the bar fills: the frame the
// benchmarks time as a level being worked.
class FieldDrive {
 public:
  explicit FieldDrive(World& world) : world_(world) { Reset(); }

  // Loads the level again and puts the tractor, plough fitted, at the field's corner.
  void Reset();
  // One frame at full throttle, wandering across the rows.
  void Frame();
  // The field is done (or the drive has gone on long enough): time to Reset.
  bool Spent() const;

 private:
  World& world_;
  VehicleController* controller_ = nullptr;
  long frames_ = 0;
};

}  // namespace furrow
