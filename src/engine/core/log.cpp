/*
 * Hands each log line to the registered sinks, in the order they were added. The list of sinks and
 * its mutex live in one process-wide state, and the per-level calls all go through Log::Write. A
 * capture sink has its own mutex as well, because its lines are read without the log's lock.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace furrow {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void StderrLogSink::Write(const LogLine& line) {
  // Compares by declaration order: with Warning as the least, Debug and Info are dropped.
  if (line.level < least_) return;
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
}

void LogCapture::Write(const LogLine& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so the caller can walk it while other threads write.
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  // An empty text matches as soon as one line is held.
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::ContainsError(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
  });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  // Held while the sinks run, so a sink's Write must not call Log: the mutex is not recursive.
  std::lock_guard lock(state.mutex);
  LogLine line{level, std::string(text)};
  for (auto& sink : state.sinks) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Removes every entry equal to the pointer; a sink that is not listed changes nothing.
  std::erase(state.sinks, sink);
}

ScopedLogCapture::ScopedLogCapture() : capture_(std::make_shared<LogCapture>()) {
  Log::AddSink(capture_);
}

// The log shares ownership of the capture, so without this it would go on collecting lines.
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(capture_); }

}  // namespace furrow
