/*
 * Collects events in a vector under a mutex and hands out copies, so readers never hold a
 * reference into a list that is still growing.
 */
#include "platform/analytics/recording_analytics_sink.h"

namespace furrow {

void RecordingAnalyticsSink::Send(const AnalyticsEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
}

std::vector<AnalyticsEvent> RecordingAnalyticsSink::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::string> RecordingAnalyticsSink::Names() const {
  std::vector<std::string> names;
  // Events() takes the lock itself, so locking here as well would deadlock.
  for (const AnalyticsEvent& event : Events()) names.push_back(event.name);
  return names;
}

}  // namespace furrow
