/*
 * Writes each event as one line of JSON at the end of a file, which is opened and closed again
 * within every send.
 */
#include "platform/analytics/json_lines_analytics_sink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace furrow {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path) : path_(std::move(path)) {}

void JsonLinesAnalyticsSink::Send(const AnalyticsEvent& event) {
  // Invalid UTF-8 in a name is replaced rather than refused: the event still counts.
  const std::string line = nlohmann::json{{"name", event.name}, {"time", event.time}}.dump(
                               -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  // Keeps lines from threads that share this sink from mixing; the text is built before the lock.
  std::lock_guard lock(mutex_);
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (!out) throw AnalyticsError("cannot open the analytics file " + path_);
  out << line;
  // Pushes the buffered line out now, so that a failed write shows in the check below.
  out.flush();
  if (!out) throw AnalyticsError("cannot write the analytics file " + path_);
}

}  // namespace furrow
