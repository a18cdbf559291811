#pragma once

#include "engine/core/log.h"

namespace furrow {

// The game's log in the browser's console, each line at its own level (console.debug,
// console.info, console.warn, and console.error only for errors), so the console's filters and
// audits read it.
class ConsoleLogSink : public LogSink {
 public:
  // Lines below `least` are left out (the whole road's page keeps its console to the transcript
  // and the errors).
  explicit ConsoleLogSink(LogLevel least = LogLevel::Info) : least_(least) {}
  void Write(const LogLine& line) override;

 private:
  LogLevel least_;
};

}  // namespace furrow
