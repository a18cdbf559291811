// The whole game played headless, and the level scene's frame while a field is worked.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <limits>
#include <sstream>

#include "app/autoplay.h"
#include "app/scene_query.h"
#include "engine/prefs.h"
#include "engine/rigidbody.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/game_manger.h"
#include "vehicle/vehicle_controller.h"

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

// Level 01 with the plough down, driving across its field: what one frame of the level scene
// costs (physics, cell triggers, the bar, every script) while the bar fills.
class FieldDrive {
 public:
  FieldDrive() : world_(WorldOptions{FURROW_CONTENT_DIR}) { Reset(); }

  void Reset() {
    world_.scenes().LoadNow("GamePlay");
    world_.RunFrame();
    GameManger& gm = *GameManger::instance;
    gm.OnOkButtonObjectivePanel();
    AttachedToolsTractor& tools = *AttachedToolsTractor::instance;
    tools.plougher->SetActive(true);
    tools.currentlyAttachedTool = tools.plougher.Get();
    // The field's corner: the cells of the playing level.
    Vector3 low{std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
    ForEachObject(*gm.gameplayLevels[0], [&](GameObject& go) {
      if (!go.CompareTag("PloughField")) return;
      Vector3 p = go.transform().position();
      low = {std::min(low.x, p.x), 0, std::min(low.z, p.z)};
    });
    GameObject& vehicle = *gm.currentPlayer;
    vehicle.transform().SetPositionAndRotation(low + Vector3{-4, 0, 0},
                                               Quaternion::Euler(0, 90, 0));
    vehicle.GetComponent<Rigidbody>()->isKinematic = false;
    controller_ = vehicle.GetComponent<VehicleController>();
    controller_->canControl = true;
    frames_ = 0;
  }

  void Frame() {
    controller_->throttle = 1;
    controller_->steer = (frames_ / 150) % 2 == 0 ? 0.15f : -0.15f;  // wander across the rows
    world_.RunFrame();
    ++frames_;
  }

  bool Spent() const { return GameManger::instance->isCalledOnce || frames_ > 1500; }

 private:
  World world_;
  VehicleController* controller_ = nullptr;
  long frames_ = 0;
};

void BM_GamePlayFrameWhileWorkingAField(benchmark::State& state) {
  FieldDrive drive;
  for (auto _ : state) {
    drive.Frame();
    if (drive.Spent()) {
      state.PauseTiming();
      drive.Reset();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GamePlayFrameWhileWorkingAField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
