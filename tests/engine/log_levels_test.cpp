// The terminal's log keeps the lines at its level or more severe: -v adds debug, -q keeps
// warnings and errors; a capture keeps every line whatever the terminal shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"

namespace furrow {
namespace {

void WriteOneOfEach() {
  Log::Debug("a detail");
  Log::Info("a step");
  Log::Warning("worked around");
  Log::Error("refused");
}

TEST(LogLevels, TheTerminalShowsItsLevelAndMoreSevere) {
  struct Case {
    LogLevel least;
    std::string shown;
  };
  const Case cases[] = {
      {LogLevel::Debug,
       "[debug] a detail\n[info] a step\n[warning] worked around\n[error] refused\n"},
      {LogLevel::Info, "[info] a step\n[warning] worked around\n[error] refused\n"},
      {LogLevel::Warning, "[warning] worked around\n[error] refused\n"},
      {LogLevel::Error, "[error] refused\n"},
  };
  for (const Case& c : cases) {
    auto terminal = std::make_shared<StderrLogSink>(c.least);
    ScopedLogCapture capture;
    Log::AddSink(terminal);
    testing::internal::CaptureStderr();
    WriteOneOfEach();
    const std::string shown = testing::internal::GetCapturedStderr();
    Log::RemoveSink(terminal);
    EXPECT_EQ(shown, c.shown) << LogLevelName(c.least);
    EXPECT_EQ(capture->Lines().size(), 4u) << LogLevelName(c.least);
  }
}

}  // namespace
}  // namespace furrow
