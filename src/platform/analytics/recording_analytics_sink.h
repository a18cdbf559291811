#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/analytics_sink.h"

namespace furrow {

// Keeps every event in memory: tests and the default SDK.
class RecordingAnalyticsSink : public AnalyticsSink {
 public:
  void Send(const AnalyticsEvent& event) override;
  std::vector<AnalyticsEvent> Events() const;
  std::vector<std::string> Names() const;

 private:
  mutable std::mutex mutex_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace furrow
