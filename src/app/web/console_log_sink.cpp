/*
 * Sends log lines at or above the sink's threshold to the browser's console under the matching
 * Emscripten level.
 */
#include "app/web/console_log_sink.h"

#include <emscripten.h>

namespace furrow {

void ConsoleLogSink::Write(const LogLine& line) {
  if (line.level < least_) return;
  int level = EM_LOG_INFO;
  switch (line.level) {
    case LogLevel::Debug:
      level = EM_LOG_DEBUG;
      break;
    case LogLevel::Info:
      level = EM_LOG_INFO;
      break;
    case LogLevel::Warning:
      level = EM_LOG_WARN;
      break;
    case LogLevel::Error:
      level = EM_LOG_ERROR;
      break;
  }
  // Passed through "%s" so a percent sign in the text prints as is.
  emscripten_log(EM_LOG_CONSOLE | level, "%s", line.text.c_str());
}

}  // namespace furrow
