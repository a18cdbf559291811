#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) override;
  void LogEvent(const std::string& name) override;

 private:
  std::shared_ptr<AnalyticsSink> sink_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  DependencyStatus status_ = DependencyStatus::Available;
  std::chrono::milliseconds delay_{20};
  std::vector<std::thread> checks_;
};

}  // namespace furrow
