#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace furrow {

bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, const char* kind,
                     std::string& text, std::string& problem) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot be read";
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    problem = "cannot be read";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return false;
  }
  const auto tooLarge = [&](std::uint64_t size) {
    problem =
        std::to_string(size) + " bytes; " + kind + " holds at most " + std::to_string(maxBytes);
    return false;
  };
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge(info.st_size);
  // The size is read again as the bytes come: a file may grow while it is read.
  text.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = std::string("cannot be read: ") + std::strerror(errno);
      return false;
    }
    if (text.size() + static_cast<std::size_t>(n) > maxBytes)
      return tooLarge(text.size() + static_cast<std::size_t>(n));
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace furrow
