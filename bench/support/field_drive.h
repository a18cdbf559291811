#pragma once

#include <vector>

#include "engine/core/world.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

// Level 01 with the plough down, driving its tool along the field's rows of cells while the
// bar fills: the frame the benchmarks time as a level being worked.
class FieldDrive {
 public:
  explicit FieldDrive(World& world) : world_(world) { Reset(); }

  // Loads the level again and puts the tractor, plough fitted and lowered, at the field's first
  // row.
  void Reset();
  // One frame at full throttle along the row; past its end or held at the far fence, the
  // tractor is put before the next row with cells still to work (as a player turning at the
  // headland would come back).
  void Frame();
  // The level is over or the field done (or the drive has gone on long enough): time to Reset.
  bool Spent() const;
  // Cells worked since the last Reset.
  int worked() const;

 private:
  struct Row {
    float z = 0, firstX = 0, lastX = 0;
    std::vector<GameObject*> cells;
  };
  void StartNextRow();

  World& world_;
  VehicleController* controller_ = nullptr;
  std::vector<Row> rows_;
  std::size_t row_ = 0;
  float rowEndX_ = 0;
  float lastX_ = 0;
  int stalled_ = 0;  // frames without headway
  long frames_ = 0;
};

}  // namespace furrow
