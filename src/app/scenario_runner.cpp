/*
 * Runs a parsed scenario line by line against a game host built for that run, and counts what
 * fails. A file is parsed first and then run in a forked child, which sends its failure count and
 * printed report back through a pipe. Each line is looked up, checked for its argument count and
 * executed; an exception ends the run. Banner faults collected during the frames join the count at
 * the end.
 */
#include "app/scenario_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend/banner_clearance.h"
#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "app/scenario_context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace furrow {

namespace {

std::string Arguments(std::size_t count) {
  return std::to_string(count) + " argument" + (count == 1 ? "" : "s");
}

// Must pass before a command runs, because the handlers index their arguments without looking at
// the count. Limits of 2 and 2 read "2 arguments", 1 and 3 read "1 to 3 arguments".
void CheckArity(ScenarioContext& s, const ScenarioLine& l, const ScenarioCommand& command) {
  std::size_t n = l.args.size();
  if (n >= command.minArgs && n <= command.maxArgs) return;
  std::string takes = command.maxArgs == kAnyCount ? "at least " + Arguments(command.minArgs)
                      : command.minArgs == command.maxArgs
                          ? Arguments(command.minArgs)
                          : std::to_string(command.minArgs) + " to " + Arguments(command.maxArgs);
  s.Abort(l, "'" + l.command + "' takes " + takes + ", got " + std::to_string(n));
}

// A log capture installed for the scenario's lifetime.
class ScopedSink {
 public:
  explicit ScopedSink(std::shared_ptr<LogCapture> capture) : capture_(std::move(capture)) {
    Log::AddSink(capture_);
  }
  // Removal needs the same pointer that was added, so the member keeps it. A copy would remove the
  // sink a second time, hence the deleted copies.
  ~ScopedSink() { Log::RemoveSink(capture_); }
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  std::shared_ptr<LogCapture> capture_;
};

// write may take only part of the text, so each round goes on from `done`. An interrupted call is
// repeated; any other error ends the writing.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Returns at end of file, which a pipe reports only once every write end is closed, the reader's
// own copy included.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// Looks at the screen at the start of every frame the scenario runs.
class BannerWatch : public FrameService {
 public:
  // The world is handed a plain pointer to this object, so the watch must be destroyed before the
  // host.
  explicit BannerWatch(GameHost& host) : host_(host) { host_.world().AddFrameService(this); }
  ~BannerWatch() override { host_.world().RemoveFrameService(this); }
  BannerWatch(const BannerWatch&) = delete;
  BannerWatch& operator=(const BannerWatch&) = delete;

  void BeforeMainThreadQueue(const TimeState&) override {
    clearance_.Look(host_.world(), host_.ads());
  }
  const std::vector<std::string>& faults() const { return clearance_.faults(); }

 private:
  GameHost& host_;
  BannerClearance clearance_;
};

}  // namespace

ScenarioRunner::ScenarioRunner(std::string contentDir, std::ostream& out, double step)
    : contentDir_(std::move(contentDir)), out_(out), step_(step) {}

int ScenarioRunner::Run(const ScenarioScript& script) {
  auto log = std::make_shared<LogCapture>();
  // Order matters here, as locals are destroyed in reverse: the banner watch unregisters while the
  // host still exists, and the sink outlives the host, so it is installed during both the host's
  // construction and its teardown.
  ScopedSink sink(log);
  GameHostOptions options;
  options.contentDir = contentDir_;
  options.fixedStep = step_;
  GameHost host(std::move(options));
  ScenarioContext context(host, log, script.file, out_);
  BannerWatch banners(host);
  for (const ScenarioLine& line : script.lines) {
    try {
      const ScenarioCommand* command = FindScenarioCommand(line.command);
      // The lookup gives null for an unknown name and the pointer is dereferenced next, so Abort
      // must not return.
      if (!command) context.Abort(line, "unknown command \"" + line.command + "\"");
      CheckArity(context, line, *command);
      command->run(context, line);
    } catch (const ScenarioStop&) {
      break;
    } catch (const std::exception& e) {
      context.Fail(line, std::string("error: ") + e.what());
      break;
    }
  }
  for (const std::string& fault : banners.faults())
    out_ << script.file << ": too near a banner: " << fault << "\n";
  // Two failed expectations and one banner fault return 3.
  return context.failures() + static_cast<int>(banners.faults().size());
}

int ScenarioRunner::RunFile(const std::string& path) {
  ScenarioScript script;
  try {
    // Parsed before the fork, so an unreadable file costs no process and is reported as one
    // failure.
    script = ReadScenario(path);
  } catch (const std::exception& e) {
    out_ << e.what() << "\n";
    return 1;
  }
  int report[2];
  if (pipe(report) != 0) {
    out_ << path << ": no pipe for the scenario's process\n";
    return 1;
  }
  out_.flush();
  std::fflush(nullptr);  // nothing buffered before the fork may be written twice
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    out_ << path << ": the scenario's process could not be started\n";
    return 1;
  }
  if (child == 0) {
    close(report[0]);
    std::ostringstream printed;
    // The child prints into a string, because the count has to go out ahead of the report.
    ScenarioRunner runner(contentDir_, printed, step_);
    int failures = runner.Run(script);
    // The failure count on the first line, then the report.
    std::string body = std::to_string(failures) + "\n" + printed.str();
    std::fflush(nullptr);
    WriteAll(report[1], body);
    // _exit skips the exit handlers and static destructors inherited from the parent. The status
    // is 0 even when expectations failed: the count travels in the pipe, since an exit status
    // keeps only 8 bits and 300 would arrive as 44.
    _exit(0);
  }
  // With this end left open, ReadAll would never see the end of the file.
  close(report[1]);
  // Read before waiting: a report larger than the pipe's buffer would block the child in write
  // while the parent sat in waitpid.
  std::string body = ReadAll(report[0]);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::size_t newline = body.find('\n');
  // A signal, a non-zero status or a body without its first line counts as one failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || newline == std::string::npos) {
    out_ << path << ": the scenario's process ended "
         << (WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                 : "without a report")
         << "\n";
    return 1;
  }
  out_ << body.substr(newline + 1);
  return std::atoi(body.substr(0, newline).c_str());
}

}  // namespace furrow
