#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// From the least severe: details for whoever is chasing a fault, what a run does, something
// wrong that the game works around, and something wrong that loses or refuses what was asked.
enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// Receives every line written to the debug log. Called under the log's lock, from any thread.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

// Writes the lines at `least` or more severe to standard error (-v: debug too, -q: warnings and
// errors only).
class StderrLogSink : public LogSink {
 public:
  explicit StderrLogSink(LogLevel least = LogLevel::Info) : least_(least) {}
  void Write(const LogLine& line) override;

 private:
  LogLevel least_;
};

// Keeps every line in memory, for tests and scenario checks.
class LogCapture : public LogSink {
 public:
  void Write(const LogLine& line) override;
  std::vector<LogLine> Lines() const;
  bool Contains(std::string_view text) const;
  bool ContainsError(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

// The engine's debug log. Thread-safe: SDK completions write from their own threads.
class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
};

// Adds a capture to the log for its lifetime.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  LogCapture& operator*() { return *capture_; }
  LogCapture* operator->() { return capture_.get(); }

 private:
  std::shared_ptr<LogCapture> capture_;
};

}  // namespace furrow
