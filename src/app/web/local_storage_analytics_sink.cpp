/*
 * Turns each event into a line of JSON at once, on the sender's thread, and hands the waiting
 * lines to the page in one call when flushed. The mutex guards only the queue between the two.
 */
#include "app/web/local_storage_analytics_sink.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

// The page's side: web/page_library.js.
extern "C" {
void furrow_keep_events(const char* item, const char* lines, int maxKept);
}

namespace furrow {

void LocalStorageAnalyticsSink::Send(const AnalyticsEvent& event) {
  // Indent -1 keeps the JSON on one line, with newlines in a name escaped, so one line stays one
  // event. Bytes that are not UTF-8 are replaced; the default handler would throw.
  std::string line = nlohmann::json{{"name", event.name}, {"time", event.time}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(line));
}

void LocalStorageAnalyticsSink::Flush() {
  std::vector<std::string> lines;
  {
    // The queue is swapped out under the lock, so senders don't wait while the page writes.
    std::lock_guard lock(mutex_);
    lines.swap(queued_);
  }
  if (lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  furrow_keep_events(kItem, text.c_str(), kMaxKept);
}

}  // namespace furrow
