// The wait for the first line of `furrow autoplay --fresh`, against /bin/echo printing a line:
// the floor of any program started to print one. Each repetition starts both, in turn, so the
// ratio holds while the machine's speed drifts. FURROW_BENCH_PROGRAM names another build of
// furrow to time instead of this tree's (a base, say).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace furrow {
namespace {

// Starts `argv`, reads its standard output up to the first newline, then ends it and waits.
// Seconds from the start to the line; negative when it could not be started or printed none.
double SecondsToFirstLine(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  bool line = false;
  char buffer[256];
  for (ssize_t n; !line && spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    line = std::find(buffer, buffer + n, '\n') != buffer + n;
  const auto end = std::chrono::steady_clock::now();
  close(out[0]);
  if (spawned != 0) return -1;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return line ? std::chrono::duration<double>(end - start).count() : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Time per iteration: the game's wait; the counters give both medians and the ratio's.
void BM_FirstAutoplayLineAgainstEcho(benchmark::State& state) {
  std::vector<double> game, echo, ratio;
  const char* other = std::getenv("FURROW_BENCH_PROGRAM");
  const std::string program = other && *other ? other : FURROW_BINARY;
  state.SetLabel(program);
  for (auto _ : state) {
    const double floor = SecondsToFirstLine({"/bin/echo", "[    0.00] scene Splash"});
    const double first = SecondsToFirstLine({program, "autoplay", "--fresh"});
    if (floor <= 0 || first <= 0) {
      state.SkipWithError("a program could not be started or printed no line");
      return;
    }
    state.SetIterationTime(first);
    game.push_back(first);
    echo.push_back(floor);
    ratio.push_back(first / floor);
  }
  state.counters["game_ms"] = Median(game) * 1e3;
  state.counters["echo_ms"] = Median(echo) * 1e3;
  state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_FirstAutoplayLineAgainstEcho)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
