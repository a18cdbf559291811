#pragma once

#include <stdexcept>
#include <string>

namespace furrow {

// Thrown by an analytics call that cannot send its event.
class AnalyticsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AnalyticsEvent {
  std::string name;
  double time = 0;  // seconds since the Unix epoch
};

// Where the analytics SDK delivers events. Called from the thread that logs the event.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Throws AnalyticsError when the event cannot be delivered.
  virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace furrow
