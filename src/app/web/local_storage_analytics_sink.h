#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/analytics_sink.h"

namespace furrow {

// Analytics events in the browser: kept in local storage (one JSON line each, the newest
// kMaxKept) and printed to the console. Events may come from any thread; the page's storage
// is the main thread's, so they wait in a queue until Flush runs there, once a frame.
class LocalStorageAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kItem = "furrow.analytics";
  static constexpr int kMaxKept = 2000;

  void Send(const AnalyticsEvent& event) override;
  // Main thread: hands the queued events to the page.
  void Flush();

 private:
  std::mutex mutex_;
  std::vector<std::string> queued_;
};

}  // namespace furrow
