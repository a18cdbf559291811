#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace furrow {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

}  // namespace

void StderrLogSink::Write(const LogLine& line) {
  std::fprintf(stderr, "[%s] %s\n", LevelName(line.level), line.text.c_str());
}

FileLogSink::FileLogSink(std::string path) : path_(std::move(path)) {}

void FileLogSink::Write(const LogLine& line) {
  std::ofstream out(path_, std::ios::app);
  out << '[' << LevelName(line.level) << "] " << line.text << '\n';
}

void LogCapture::Write(const LogLine& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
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

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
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
  std::erase(state.sinks, sink);
}

ScopedLogCapture::ScopedLogCapture() : capture_(std::make_shared<LogCapture>()) {
  Log::AddSink(capture_);
}

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(capture_); }

}  // namespace furrow
