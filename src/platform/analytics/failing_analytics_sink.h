#pragma once

#include <string>

#include "platform/analytics/analytics_sink.h"

namespace furrow {

// Refuses every event, as an SDK that cannot send does.
class FailingAnalyticsSink : public AnalyticsSink {
 public:
  explicit FailingAnalyticsSink(std::string message = "analytics unavailable");
  void Send(const AnalyticsEvent& event) override;  // always throws AnalyticsError

 private:
  std::string message_;
};

}  // namespace furrow
