#pragma once

#include <mutex>
#include <string>

#include "platform/analytics/analytics_sink.h"

namespace furrow {

// Appends one JSON object per event to a file: {"name": ..., "time": ...}.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsSink(std::string path);
  // Throws AnalyticsError when the file cannot be written.
  void Send(const AnalyticsEvent& event) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::mutex mutex_;
};

}  // namespace furrow
