#pragma once

#include <string>

#include "engine/storage/player_settings.h"

namespace furrow {

// The player's own settings on the desktop: settings.conf in $XDG_CONFIG_HOME/furrow (by
// default ~/.config/furrow).
class SettingsFile {
 public:
  static std::string DefaultPath();

  explicit SettingsFile(std::string path) : path_(std::move(path)) {}

  // The file's settings; a missing file gives the defaults, a damaged line is a problem and
  // the rest still apply. A file that cannot be read is one problem and the defaults.
  ParsedSettings Load() const;
  // Written whole to a file beside it and renamed over it, so a crash leaves the old or the
  // new settings, never half of them. False, with the reason, when it cannot be written.
  bool Save(const PlayerSettings& settings, std::string& why) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace furrow
