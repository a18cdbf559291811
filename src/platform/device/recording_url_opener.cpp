/*
 * Logs each URL before taking the lock, then appends it; Urls() returns a copy made under that
 * lock.
 */
#include "platform/device/recording_url_opener.h"

#include "engine/core/log.h"

namespace furrow {

void RecordingUrlOpener::Open(const std::string& url) {
  Log::Info("Open URL: " + url);
  std::lock_guard lock(mutex_);
  urls_.push_back(url);
}

std::vector<std::string> RecordingUrlOpener::Urls() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

}  // namespace furrow
