#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A folder of this process for a harness's files, removed at exit. It is in memory where the
// machine has it: the store syncs every write, and a disk would slow each input to its pace.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    std::filesystem::path shm = "/dev/shm";
    path_ = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
            ("furrow-fuzz-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
