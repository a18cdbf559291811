#include "app/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// An unset and an empty variable mean the same.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::string HomeDir() {
  if (auto home = Env("HOME")) return *home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return entry->pw_dir;
  Log::Error("data folder: no home folder known; using the current folder");
  return ".";
}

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
  fs::path dir = fs::absolute(chosen, ec);
  if (ec) dir = chosen;
  dir = dir.lexically_normal();
  if (!dir.empty() && dir.filename().empty()) dir = dir.parent_path();  // no trailing separator
  fs::create_directories(dir, ec);
  if (ec) Log::Error("data folder: cannot create " + dir.string() + ": " + ec.message());
  return dir.string();
}

std::string PrefsPath(const std::string& dataDir) {
  return (fs::path(dataDir) / "prefs.sqlite").string();
}

}  // namespace furrow
