#pragma once

namespace furrow {

// What a driver asks of a vehicle in one frame.
struct DriveInputs {
  float throttle = 0;  // -1 (full reverse) .. 1 (full forward)
  float brake = 0;     // 0 .. 1
  float steer = 0;     // -1 (full left) .. 1 (full right)
};

}  // namespace furrow
