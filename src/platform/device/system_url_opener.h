#pragma once

#include <string>

#include "platform/device/url_opener.h"

namespace furrow {

// Starts the desktop's opener program with the URL as its one argument; no shell sees the
// URL. Without the program on PATH the URL is only logged.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = "xdg-open");
  void Open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace furrow
