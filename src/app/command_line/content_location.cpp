/*
 * Follows Linux's /proc/self/exe link to the running program and accepts the installed folder only
 * if build.json is there; otherwise, or when the link cannot be read, the compiled-in path is
 * used.
 */
#include "app/command_line/content_location.h"

#include <filesystem>
#include <system_error>

namespace furrow {

std::string DefaultContentDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = (self.parent_path() / FURROW_INSTALLED_CONTENT).lexically_normal();
    if (fs::is_regular_file(installed / "build.json", ec)) return installed.string();
  }
  return FURROW_CONTENT_DIR;
}

}  // namespace furrow
