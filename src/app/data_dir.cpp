#include "app/data_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// An unset and an empty variable mean the same.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

// The password database is asked only when HOME is unset or empty, and the current folder is the
// last resort, so there is always a path to return.
std::string HomeDir() {
  if (auto home = Env("HOME")) return *home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return entry->pw_dir;
  Log::Error("data folder: no home folder known; using the current folder");
  return ".";
}

// An empty option is passed over like a missing one. A relative path from the option or
// FURROW_DATA_DIR is accepted; ResolveDataDir makes it absolute.
fs::path Choose(std::optional<std::string> option) {
  if (option && !option->empty()) return *option;
  if (auto dir = Env("FURROW_DATA_DIR")) return *dir;
  // The base-directory rules ignore a relative XDG_DATA_HOME.
  if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
    return fs::path(*xdg) / "furrow";
  return fs::path(HomeDir()) / ".local" / "share" / "furrow";
}

}  // namespace

std::string ResolveDataDir(std::optional<std::string> option) {
  const fs::path chosen = Choose(std::move(option));
  std::error_code ec;
  // The error_code overloads report failure without throwing; if no absolute path can be made, the
  // chosen one is used as it is.
  fs::path dir = fs::absolute(chosen, ec);
  if (ec) dir = chosen;
  dir = dir.lexically_normal();
  // "/a/b/" has an empty file name, so its parent "/a/b" is taken; for "/" the parent is "/"
  // again.
  if (!dir.empty() && dir.filename().empty()) dir = dir.parent_path();  // no trailing separator
  fs::create_directories(dir, ec);
  if (ec) Log::Error("data folder: cannot create " + dir.string() + ": " + ec.message());
  return dir.string();
}

std::string PrefsPath(const std::string& dataDir) {
  return (fs::path(dataDir) / "prefs.sqlite").string();
}

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::string& dataDir, std::string& error) {
  // The folder itself is locked, not a file in it: a lock file can be deleted under a running
  // copy, letting a second one in, while the folder cannot go without the store in it.
  int fd = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Log::Error("data folder: cannot open " + dataDir + " to lock it: " + std::strerror(errno) +
               "; playing without a lock");
    return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) {
      error = "the data folder " + dataDir + " is in use by another copy of the game";
      return nullptr;
    }
    Log::Error("data folder: cannot lock " + dataDir + ": " + std::strerror(why) +
               "; playing without a lock");
    return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

// Closing the descriptor releases the lock; -1 marks an object that holds none. The lock file
// itself stays in the folder.
DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace furrow
