#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/device/url_opener.h"

namespace furrow {

// Starts the desktop's opener program with the URL as its one argument; no shell sees the
// URL. Without the program on PATH the URL is only logged.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = "xdg-open");
  ~SystemUrlOpener() override;  // reaps the openers that have ended; never waits
  SystemUrlOpener(const SystemUrlOpener&) = delete;
  SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

  void Open(const std::string& url) override;
  // Waits until every opener started so far has ended.
  void WaitAll();

 private:
  bool ProgramOnPath() const;
  void ReapEnded();
  void ReapEndedLocked();

  std::string program_;
  std::mutex mutex_;
  std::vector<pid_t> children_;
};

}  // namespace furrow
