/*
 * Starts one child process per accepted URL and keeps its pid until the child has been waited for,
 * so that ended ones do not stay as zombies. Open spawns the program and then sweeps ended
 * children; the destructor sweeps once more without blocking. mutex_ guards the pid list.
 */
#include "platform/device/system_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

extern char** environ;

namespace furrow {

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() { ReapEnded(); }

// A name with a slash is tested as a path. Otherwise PATH is cut at its colons: "/usr/bin::/bin"
// tries /usr/bin, skips the empty entry, then tries /bin.
bool SystemUrlOpener::ProgramOnPath() const {
  if (program_.find('/') != std::string::npos) return access(program_.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty() && access((std::string(dir) + "/" + program_).c_str(), X_OK) == 0) return true;
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return false;
}

void SystemUrlOpener::Open(const std::string& url) {
  // An opener reads a leading dash as one of its options, not as a link.
  if (url.empty() || url.front() == '-') {
    Log::Error("Open URL: refused \"" + url + "\"");
    return;
  }
  if (!ProgramOnPath()) {
    Log::Info("Open URL (no " + program_ + " on PATH): " + url);
    return;
  }
  // The URL is one argument of the program itself; no shell parses it.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, hence strerror(failed) below.
  const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    Log::Error("Open URL: cannot start " + program_ + ": " + std::strerror(failed));
    return;
  }
  std::lock_guard lock(mutex_);
  children_.push_back(child);
  ReapEndedLocked();
}

void SystemUrlOpener::ReapEnded() {
  std::lock_guard lock(mutex_);
  ReapEndedLocked();
}

void SystemUrlOpener::ReapEndedLocked() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    // waitpid gives 0 for a child still running, which stays listed; ECHILD means nothing is left
    // to wait for.
    return done == child || (done < 0 && errno == ECHILD);
  });
}

void SystemUrlOpener::WaitAll() {
  std::lock_guard lock(mutex_);
  for (pid_t child : children_) {
    int status = 0;
    // A signal can interrupt the wait; without the retry the pid would be dropped while its child
    // still runs.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace furrow
