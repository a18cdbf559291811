// The strict check of `furrow check-content` on a content folder whose one scene is the input;
// the game's own parts and templates sit beside it, so includes and templates resolve.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/content_check.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ContentFolder() {
  static const ScratchFolder folder("content");
  static const bool filled = [] {
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "scenes");
    fs::copy(fs::path(FURROW_CONTENT_DIR) / "parts", dir / "parts", fs::copy_options::recursive);
    fs::copy(fs::path(FURROW_CONTENT_DIR) / "templates", dir / "templates",
             fs::copy_options::recursive);
    std::ofstream(dir / "build.json") << R"({"format": 1, "scenes": ["Fuzz"]})";
    return true;
  }();
  static_cast<void>(filled);
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = ContentFolder();
  {
    std::ofstream out(dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  furrow::CheckContent(dir.string());
  return 0;
}
