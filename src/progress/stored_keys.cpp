/*
 * Describes the stored preference values in one table and looks a key up in it. The lookup walks
 * the table in order, comparing plain keys whole and numbered ones by prefix plus digits. Neither
 * function reads or writes the preference store.
 */
#include "progress/stored_keys.h"

#include <algorithm>
#include <vector>

#include "progress/daily_reward.h"
#include "progress/in_app_purchase.h"
#include "progress/keys.h"
#include "progress/preffs_manager.h"
#include "vehicle/driving_camera.h"

std::span<const StoredKey> StoredKeys() {
  // Built on the first call and kept until exit, so returned spans and entry pointers stay valid.
  // Entries only view their key strings, so the first call must come after the static strings in
  // PreffsManager and Keys are constructed.
  static const std::vector<StoredKey> table = {
      {PreffsManager::totalCash, false, 0,
       "the coin balance; only buying a vehicle takes coins away"},
      {PreffsManager::levelNumberCottonMode, false, 0,
       "index of the level to play, 0 to 14 (shown as 01 to 15); 15 just after the last level"},
      {PreffsManager::cottonModeLevelsUnlocked, false, 0,
       "index of the highest unlocked level, 0 to 14"},
      {PreffsManager::modeSelected, false, 0, "the mode chosen in the main menu"},
      {PreffsManager::tractorNumber, false, 0,
       "the garage vehicle last browsed to or selected, 0 to 2; the level spawns it"},
      {kCarOwnershipPrefix, true, 0, "ownership of that garage vehicle: 3 owned, else locked"},
      {InAppPurchase::kFirstRunKey, false, 0, "3 once the garage has granted vehicle 0"},
      {PreffsManager::currentControlMode, false, 0,
       "control scheme: 0 touch buttons, 1 steering wheel, 2 tilt"},
      {PreffsManager::currentVolumeSettings, false, 0, "music: 0 on, any other value off"},
      {PreffsManager::currentSoundSettings, false, 0, "sound effects: 0 on, any other value off"},
      {PreffsManager::firstTimeOnBoarding, false, 0,
       "0 until the level selection is first reached (the first-run hints show), then 1"},
      {DailyReward::kNextDayKey, false, 0,
       "day of the year from which the next daily reward is due; while absent, today is stored"},
      {DailyReward::kNextDayYearKey, false, 0, "the year of that day"},
      {DailyReward::kCollectedDayKey, false, 0, "index of the daily reward collected next, 0 to 6"},
      {Keys::WheatModeLevels, false, 0,
       "a level counter named for the wheat mode; nothing reads or writes it"},
      {Keys::PumpkinModeLevels, false, 0,
       "a level counter named for the pumpkin mode; nothing reads or writes it"},
      {furrow::DrivingCamera::kViewKey, false, 0,
       "the driving camera's view: 1 the high view (C or the camera button), else behind"},
  };
  return table;
}

const StoredKey* FindStoredKey(std::string_view key) {
  for (const StoredKey& entry : StoredKeys()) {
    if (!entry.numbered) {
      if (key == entry.key) return &entry;
      continue;
    }
    // substr throws when the start lies past the end, so min caps it: "Ca" starts at 2, not 3, and
    // leaves an empty number.
    std::string_view number = key.substr(std::min(key.size(), entry.key.size()));
    // all_of is true for an empty range, so the empty test is what rejects a bare "Car".
    const bool digits = !number.empty() && std::all_of(number.begin(), number.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    // The cut above went by length alone, so "Bus7" also leaves "7" and the prefix must still
    // match. The number has no upper limit here: "Car99" finds the ownership entry too.
    if (key.starts_with(entry.key) && digits) return &entry;
  }
  return nullptr;
}
