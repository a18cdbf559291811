#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/dependency_status.h"

namespace furrow {

// The analytics SDK game code calls.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  // The installed SDK; by default a simulated one that keeps events in memory.
  static std::shared_ptr<AnalyticsSdk> Current();
  // Pass nullptr to go back to the default.
  static void SetCurrent(std::shared_ptr<AnalyticsSdk> sdk);

  // Checks (and fixes) the SDK's dependencies in the background; `onComplete` runs on
  // another thread, never on the caller's.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) = 0;
  // Sends an event by name, whether or not the check has finished. Throws AnalyticsError.
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace furrow
