#include "platform/analytics/simulated_analytics_sdk.h"

#include <exception>
#include <utility>

#include "engine/log.h"

namespace furrow {

SimulatedAnalyticsSdk::SimulatedAnalyticsSdk(std::shared_ptr<AnalyticsSink> sink)
    : sink_(std::move(sink)) {}

SimulatedAnalyticsSdk::~SimulatedAnalyticsSdk() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  for (std::thread& check : checks_) check.join();
}

void SimulatedAnalyticsSdk::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void SimulatedAnalyticsSdk::SetCheckDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

void SimulatedAnalyticsSdk::CheckAndFixDependencies(
    std::function<void(DependencyStatus)> onComplete) {
  std::lock_guard lock(mutex_);
  checks_.emplace_back(
      [this, onComplete = std::move(onComplete), status = status_, delay = delay_] {
        {
          std::unique_lock wait(mutex_);
          if (stop_.wait_for(wait, delay, [this] { return stopping_; })) return;
        }
        if (!onComplete) return;
        try {
          onComplete(status);
        } catch (const std::exception& e) {
          Log::Error(std::string("Analytics SDK: the dependency check's completion failed: ") +
                     e.what());
        } catch (...) {
          Log::Error("Analytics SDK: the dependency check's completion failed");
        }
      });
}

void SimulatedAnalyticsSdk::LogEvent(const std::string& name) {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  sink_->Send({name, std::chrono::duration<double>(sinceEpoch).count()});
}

}  // namespace furrow
