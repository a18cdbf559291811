#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/analytics/analytics_sink.h"

namespace furrow {

// Appends one JSON object per event to a file: {"name": ..., "time": ...}. The file is bounded:
// a line that would take it past `maxBytes` first moves it to PATH.1 (replacing the older one),
// so the two together never hold more than twice that.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;  // about 20,000 events

  explicit JsonLinesAnalyticsSink(std::string path, std::uintmax_t maxBytes = kMaxBytes);
  // Throws AnalyticsError when the file cannot be written.
  void Send(const AnalyticsEvent& event) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::uintmax_t maxBytes_;
  std::mutex mutex_;
};

}  // namespace furrow
