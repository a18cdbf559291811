#pragma once

#include <string>

#include "progress/preffs_manager.h"

// Level counters read by the analytics level events; nothing writes them.
class Keys {
 public:
  Keys() = delete;

  static inline const std::string WheatModeLevels = "WheatModeLevels";
  static inline const std::string PumpkinModeLevels = "PumpkinModeLevels";
};

// Ownership of a garage vehicle: "Car" and the number in decimal digits ("Car0", "Car10").
// 3 means owned.
inline std::string CarOwnershipKey(int vehicleNumber) {
  return "Car" + std::to_string(vehicleNumber);
}
