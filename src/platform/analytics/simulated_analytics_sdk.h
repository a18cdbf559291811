#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/analytics_sink.h"

namespace furrow {

// Delivers events to a sink at once; the dependency check ends with a scripted status after
// a scripted delay (wall clock), on a thread of its own.
class SimulatedAnalyticsSdk : public AnalyticsSdk {
 public:
  explicit SimulatedAnalyticsSdk(std::shared_ptr<AnalyticsSink> sink);
  ~SimulatedAnalyticsSdk() override;  // a check still waiting ends without its completion
  SimulatedAnalyticsSdk(const SimulatedAnalyticsSdk&) = delete;
  SimulatedAnalyticsSdk& operator=(const SimulatedAnalyticsSdk&) = delete;

  void SetDependencyStatus(DependencyStatus status);
  void SetCheckDelay(std::chrono::milliseconds delay);
  // While set, every event fails to send with this message, as an SDK without service does.
  void SetSendFailure(std::optional<std::string> message);
  // Waits until every dependency check started so far has run its completion; false when
  // `limit` (wall clock) passed first.
  bool WaitForChecks(std::chrono::milliseconds limit);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) override;
  void LogEvent(const std::string& name) override;

 private:
  void Complete(const std::function<void(DependencyStatus)>& onComplete, DependencyStatus status,
                std::chrono::milliseconds delay);

  std::shared_ptr<AnalyticsSink> sink_;
  std::mutex mutex_;
  std::condition_variable stop_;
  std::condition_variable checkDone_;
  int checksRunning_ = 0;
  std::optional<std::string> sendFailure_;
  bool stopping_ = false;
  DependencyStatus status_ = DependencyStatus::Available;
  std::chrono::milliseconds delay_{20};
  std::vector<std::thread> checks_;
};

}  // namespace furrow
