#include "app/window_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

extern char** environ;

namespace furrow {

namespace {

// Beside this program: the build folder in development, the install folder otherwise.
std::filesystem::path WindowProgramPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "furrow-window";
}

}  // namespace

std::optional<int> RunWindowProgram(char** argv, std::string& why) {
  const std::string path = WindowProgramPath().string();
  std::vector<char*> args{const_cast<char*>(path.c_str())};
  for (char** a = argv + 1; *a; ++a) args.push_back(*a);
  args.push_back(nullptr);
  std::cout.flush();  // what was said so far comes before the window's own lines
  pid_t child = 0;
  if (int error = posix_spawn(&child, path.c_str(), nullptr, nullptr, args.data(), environ)) {
    why = path + ": " + std::strerror(error);
    return std::nullopt;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      why = std::string("waiting for ") + path + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace furrow
