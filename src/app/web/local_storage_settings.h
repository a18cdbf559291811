#pragma once

#include <string>

#include "engine/storage/player_settings.h"

namespace furrow {

// The player's own settings in the page: the same text as the desktop's settings.conf, kept in
// a local storage item of its own beside the store's.
class LocalStorageSettings {
 public:
  static constexpr const char* kItem = "furrow.settings";

  // The stored settings; none stored gives the defaults, a damaged line is a problem and the
  // rest still apply. Storage that cannot be read is one problem and the defaults.
  static ParsedSettings Load();
  // The settings written whole into the item (the browser sets an item at once, never half of
  // it); false, with the browser's reason, when it cannot be written (storage full or refused).
  static bool Save(const PlayerSettings& settings, std::string& why);
};

}  // namespace furrow
