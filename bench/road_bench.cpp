// The whole game played headless, and the level scene's frame while a field is worked.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <sstream>

#include "app/autoplay.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "gameplay/game_manger.h"
#include "support/field_drive.h"

namespace furrow {
namespace {

// Game seconds simulated per wall second over the road of all fifteen levels, and the peak
// memory of the process afterwards.
void BM_WholeRoad(benchmark::State& state) {
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    AutoplayOptions options;
    options.contentDir = FURROW_CONTENT_DIR;
    std::ostringstream out;
    auto start = std::chrono::steady_clock::now();
    int result = RunAutoplay(std::move(options), out, &gameSeconds);
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result != 0) state.SkipWithError("the road did not finish");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["game_s"] = gameSeconds;
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeRoad)->Iterations(1)->Unit(benchmark::kSecond);

// What one frame of the level scene costs (physics, cell triggers, the bar, every script)
// while the tool works the field's cells and the bar fills.
void BM_GamePlayFrameWhileWorkingAField(benchmark::State& state) {
  World world(WorldOptions{FURROW_CONTENT_DIR});
  FieldDrive drive(world);
  long cycles = 1, worked = 0;
  for (auto _ : state) {
    drive.Frame();
    if (drive.Spent()) {
      state.PauseTiming();
      worked += drive.worked();
      ++cycles;
      drive.Reset();
      state.ResumeTiming();
    }
  }
  worked += drive.worked();
  // Cells worked per thousand frames: a drive standing still would show here.
  state.counters["cells_per_1000_frames"] =
      1000.0 * static_cast<double>(worked) / static_cast<double>(state.iterations());
  state.counters["cycles"] = static_cast<double>(cycles);
}
BENCHMARK(BM_GamePlayFrameWhileWorkingAField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
