#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

// Holds the names of the stored values, and keeps one holder object alive for the whole run.
// The names are class-level: usable without a holder in the scene.
class PreffsManager : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<PreffsManager>& type);

  static inline furrow::Ref<PreffsManager> instance{"PreffsManager.instance"};

  static inline const std::string totalCash = "TotalCoins";
  static inline const std::string levelNumberCottonMode = "LevelNumberCottonMode";
  static inline const std::string tractorNumber = "CarID";
  static inline const std::string modeSelected = "SelectedMode";
  static inline const std::string cottonModeLevelsUnlocked = "LevelsUnlockedCottonMode";
  static inline const std::string currentControlMode = "CurrentControllsSelected";
  static inline const std::string currentVolumeSettings = "CurrentVolumeSetting";
  static inline const std::string currentSoundSettings = "CurrentSoundSetting";
  static inline const std::string firstTimeOnBoarding = "OnBoarding";

  // The first holder registers and survives scene loads; any later one destroys its object.
  // Writes no value.
  void Awake() override;
};
