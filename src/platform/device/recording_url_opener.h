#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/device/url_opener.h"

namespace furrow {

// Keeps and logs every URL without opening it: tests and the default device.
class RecordingUrlOpener : public UrlOpener {
 public:
  void Open(const std::string& url) override;
  std::vector<std::string> Urls() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> urls_;
};

}  // namespace furrow
