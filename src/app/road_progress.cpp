#include "app/road_progress.h"

#include <algorithm>

#include "engine/storage/prefs.h"
#include "progress/preffs_manager.h"

namespace furrow {

std::optional<int> NextLevelToPlay(const PrefsStore& prefs, int levels) {
  const int last = std::max(levels - 1, 0);
  const int unlocked = std::clamp(prefs.GetInt(PreffsManager::cottonModeLevelsUnlocked), 0, last);
  // Completing a level stores the one after it as the level to play, so only a completed last
  // level leaves a number past the end.
  if (unlocked == last && prefs.GetInt(PreffsManager::levelNumberCottonMode) >= levels)
    return std::nullopt;
  return unlocked;
}

}  // namespace furrow
