#pragma once

#include <memory>
#include <optional>
#include <string>

namespace furrow {

// The user's data folder, made absolute and created if missing. Highest priority first: the
// `--data-dir DIR` option, $FURROW_DATA_DIR, $XDG_DATA_HOME/furrow, ~/.local/share/furrow.
// A folder that cannot be created is an error line; the store then falls back to memory.
std::string ResolveDataDir(std::optional<std::string> option);

// The preference store's file in `dataDir`.
std::string PrefsPath(const std::string& dataDir);

// A copy of the game's hold on its data folder, so that two copies never play on one store: an
// advisory lock on the folder itself, which no file deleted in it undoes and which the system
// lets go when the process ends, however it ends. Readers (`furrow prefs`) take none.
class DataDirLock {
 public:
  // Null, with `error` naming the folder, while another copy holds it. Where the folder cannot
  // be opened or locked (it could not be made, or its file system has no locks) it is used
  // without a lock, with a log line.
  static std::unique_ptr<DataDirLock> Take(const std::string& dataDir, std::string& error);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace furrow
