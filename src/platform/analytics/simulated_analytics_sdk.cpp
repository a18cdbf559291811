/*
 * Passes events to a sink on the caller's thread, while each dependency check gets a thread of its
 * own that waits out the delay, reports the status and then counts itself finished. One mutex
 * guards the scripted settings, the stop flag and the count of running checks. It is released
 * around completions and sends, so neither blocks the other calls.
 */
#include "platform/analytics/simulated_analytics_sdk.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "platform/analytics/analytics_sink.h"

namespace furrow {

SimulatedAnalyticsSdk::SimulatedAnalyticsSdk(std::shared_ptr<AnalyticsSink> sink)
    : sink_(std::move(sink)) {}

SimulatedAnalyticsSdk::~SimulatedAnalyticsSdk() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  // Joined with the mutex free, because each check takes it again to end its wait and to lower the
  // count.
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
  ++checksRunning_;
  // Status and delay are copied now, so the setters affect only checks started after them.
  checks_.emplace_back(
      [this, onComplete = std::move(onComplete), status = status_, delay = delay_] {
        Complete(onComplete, status, delay);
        // The count drops only after the completion has returned, so WaitForChecks does not see
        // zero while a callback is still running.
        std::lock_guard done(mutex_);
        --checksRunning_;
        checkDone_.notify_all();
      });
}

void SimulatedAnalyticsSdk::Complete(const std::function<void(DependencyStatus)>& onComplete,
                                     DependencyStatus status, std::chrono::milliseconds delay) {
  {
    std::unique_lock wait(mutex_);
    if (stop_.wait_for(wait, delay, [this] { return stopping_; })) return;
  }
  if (!onComplete) return;
  try {
    onComplete(status);
  } catch (const std::exception& e) {
    Log::Error(std::string("Analytics SDK: the dependency check's completion failed: ") + e.what());
  } catch (...) {
    Log::Error("Analytics SDK: the dependency check's completion failed");
  }
}

bool SimulatedAnalyticsSdk::WaitForChecks(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return checkDone_.wait_for(lock, limit, [this] { return checksRunning_ == 0; });
}

void SimulatedAnalyticsSdk::SetSendFailure(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  sendFailure_ = std::move(message);
}

void SimulatedAnalyticsSdk::LogEvent(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    if (sendFailure_) throw AnalyticsError(*sendFailure_);
  }
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  sink_->Send({name, std::chrono::duration<double>(sinceEpoch).count()});
}

}  // namespace furrow
