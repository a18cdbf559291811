/*
 * Appends each event to a file as one line of JSON, opening the file anew for each send and
 * holding a mutex over the size check, move and write so that threads sharing the sink do not mix
 * their lines.
 */
#include "platform/analytics/json_lines_analytics_sink.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace furrow {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

void JsonLinesAnalyticsSink::Send(const AnalyticsEvent& event) {
  // Invalid UTF-8 in a name is replaced rather than refused: the event still counts.
  const std::string line = nlohmann::json{{"name", event.name}, {"time", event.time}}.dump(
                               -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  std::lock_guard lock(mutex_);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  // A missing file sets ec, so the move is skipped and the open creates it. With maxBytes at 100
  // and 90 bytes stored, a 10-byte line still fits, while an 11-byte line moves the file first.
  if (!ec && size > 0 && size + line.size() > maxBytes_) {
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (ec)
      throw AnalyticsError("cannot move the full analytics file " + path_ +
                           " aside: " + ec.message());
  }
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (!out) throw AnalyticsError("cannot open the analytics file " + path_);
  out << line;
  out.flush();
  if (!out) throw AnalyticsError("cannot write the analytics file " + path_);
}

}  // namespace furrow
