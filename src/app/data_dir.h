#pragma once

#include <optional>
#include <string>

namespace furrow {

// The user's data folder, made absolute and created if missing. Highest priority first: the
// `--data-dir DIR` option, $FURROW_DATA_DIR, $XDG_DATA_HOME/furrow, ~/.local/share/furrow.
// A folder that cannot be created is an error line; the store then falls back to memory.
std::string ResolveDataDir(std::optional<std::string> option);

// The preference store's file in `dataDir`.
std::string PrefsPath(const std::string& dataDir);

}  // namespace furrow
