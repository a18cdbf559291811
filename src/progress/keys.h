#pragma once

#include <string>
#include <string_view>

#include "engine/storage/prefs.h"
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
inline constexpr std::string_view kCarOwnershipPrefix = "Car";
inline std::string CarOwnershipKey(int vehicleNumber) {
  return std::string(kCarOwnershipPrefix) + std::to_string(vehicleNumber);
}

// The volume a stored music or sound setting gives its source: 0 is on (full volume), any
// other value is off.
inline float StoredVolume(std::string_view settingKey) {
  return furrow::Prefs::GetInt(settingKey) == 0 ? 1.0f : 0.0f;
}
