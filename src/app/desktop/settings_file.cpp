/*
 * Finds, reads and writes the player's settings file. Load reports a file it cannot take as a
 * problem next to default settings, while Save goes through a temporary file that is flushed and
 * then renamed over the real one. The text format itself belongs to ParsePlayerSettings and
 * WritePlayerSettings.
 */
#include "app/desktop/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace furrow {

namespace {

namespace fs = std::filesystem;

// Far beyond a settings file's size: anything larger is not one.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// Uses errno as it stands, so no other system call may come between the failure and this.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// One write may take only part of the text: if 60 of 100 bytes go out, the next round starts at
// byte 60 with 40 left. A signal arriving before anything is written just repeats the round.
bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string SettingsFile::DefaultPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The base-directory rules ignore a relative XDG_CONFIG_HOME.
  if (xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "furrow" / "settings.conf").string();
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the path then starts in the current folder.
  return (fs::path(home && *home ? home : ".") / ".config" / "furrow" / "settings.conf").string();
}

ParsedSettings SettingsFile::Load() const {
  std::error_code ec;
  const fs::file_status status = fs::status(path_, ec);
  if (!fs::exists(status)) return {};
  ParsedSettings unread;
  // Checked before opening, since opening a named pipe would wait for a writer.
  if (!fs::is_regular_file(status)) {
    unread.problems.push_back(path_ + ": not a regular file; the default settings apply");
    return unread;
  }
  if (fs::file_size(path_, ec) > kLargestFile || ec) {
    unread.problems.push_back(path_ + ": larger than a settings file can be (64 KiB); the " +
                              "default settings apply");
    return unread;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    unread.problems.push_back(SystemError(path_ + ": cannot be read") +
                              "; the default settings apply");
    return unread;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParsePlayerSettings(text, path_);
}

bool SettingsFile::Save(const PlayerSettings& settings, std::string& why) const {
  const fs::path target(path_);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    why = "cannot create " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  // In the same folder as the target, because a rename cannot cross file systems.
  const std::string temporary = path_ + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = SystemError("cannot write " + temporary);
    return false;
  }
  // The data must be on disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  const bool written = WriteAll(fd, WritePlayerSettings(settings)) && fsync(fd) == 0;
  // Kept because close may change errno before the message is built.
  const int writeError = errno;
  close(fd);
  if (!written) {
    errno = writeError;
    why = SystemError("cannot write " + temporary);
    unlink(temporary.c_str());
    return false;
  }
  if (rename(temporary.c_str(), path_.c_str()) != 0) {
    why = SystemError("cannot replace " + path_);
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself lasts once the folder is on disk.
  if (const int dir = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    // The result is not checked: the new settings are already in place under their name.
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace furrow
