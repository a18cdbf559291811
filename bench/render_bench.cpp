// Frames drawn by the desktop front end: the 3D scene and the UI at 1280 x 720, finished on
// the GPU (glFinish) so a software rasteriser's time is counted. Needs a display: run under
// xvfb-run -s "-screen 0 1280x720x24". Game time is stepped outside the timing.
//
// Each case times a fixed number of frames in wall time (Time), so the whole program is
// bounded by its frames, however slow the GPU; CPU is the main thread's share of them (the
// renderer's walk, culling and uploads, and what the GL driver does on the calling thread).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/window.h"
#include "app/frontend/glyph_atlas.h"
#include "app/frontend/ui_cover.h"
#include "app/frontend/ui_painter.h"
#include "app/game_host.h"
#include "app/render/gl_headers.h"
#include "app/render/renderer.h"
#include "app/render/scene_camera.h"
#include "app/render/ui_renderer.h"
#include "app/scene_query.h"
#include "engine/core/controlled_vehicle.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/game_manger.h"
#include "progress/keys.h"
#include "support/field_drive.h"
#include "support/level_start.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLevels = 15;

struct Drawn {
  int levelIndex = -1;  // -1: the main menu
  bool drive = false;
  bool plough = false;  // level 01's field worked instead
  Renderer::Shadows shadows = Renderer::Shadows::On;
  int fieldCells = 1;  // the level's field cells this many times over (the copies out of view)
};

constexpr int kDrivenFrames = 60;
// Frames timed in a case: about 2.5 s each at the 13 ms frames of a software rasteriser.
constexpr int kTimedFrames = 180;
constexpr int kTimedFramesPerLevel = 60;

// More of what a bigger farm holds: copies of the level's field cells (their look, their
// unworked child) laid in blocks past the far end of the view, so the frame draws what it drew
// and only what the renderer walks grows.
void AddFieldCells(World& world, int times) {
  std::vector<GameObject*> cells;
  ForEachObject(world, [&](GameObject& go) {
    if (go.CompareTag("PloughField") && go.visual) cells.push_back(&go);
  });
  constexpr float kBlock = 40, kFarAway = 1200;  // metres; the view reaches 1000
  for (int copy = 1; copy < times; ++copy) {
    const Vector3 offset{kFarAway + kBlock * static_cast<float>(copy % 10), 0,
                         kBlock * static_cast<float>(copy / 10)};
    for (const GameObject* cell : cells) {
      GameObject& made = world.CreateObject(cell->name());
      made.visual = cell->visual;
      made.transform().SetPositionAndRotation(cell->transform().position() + offset,
                                              cell->transform().rotation());
      made.transform().SetLocalScale(cell->transform().lossyScale());
      for (const Transform* child : cell->transform().children()) {
        GameObject& under = world.CreateObject(child->gameObject().name(), &made.transform());
        under.visual = child->gameObject().visual;
        under.transform().SetLocalPosition(child->localPosition());
        under.transform().SetLocalScale(child->localScale());
        under.SetActive(child->gameObject().activeSelf());
      }
    }
  }
}

// `samples` as --msaa; nothing for auto, so none on a software rasteriser.
void DrawFrames(benchmark::State& state, Drawn what, std::optional<int> samples = std::nullopt) {
  // One window for the program: SDL is started once.
  static std::string why;
  static std::unique_ptr<Window> window = Window::Open("Furrow bench", kWidth, kHeight, why);
  if (!window) {
    state.SkipWithError(("no window: " + why).c_str());
    return;
  }
  Renderer renderer(true, what.shadows, samples);
  UiRenderer ui(GlyphAtlas::Shared());
  GameHostOptions options;
  options.contentDir = FURROW_CONTENT_DIR;
  GameHost host(std::move(options));
  World& world = host.world();
  std::optional<FieldDrive> field;
  if (what.plough) {
    field.emplace(world);
    AddFieldCells(world, what.fieldCells);
  } else if (what.levelIndex >= 0) {
    world.prefs().SetInt(PreffsManager::levelNumberCottonMode, what.levelIndex);
    world.scenes().LoadNow("GamePlay");
    CloseObjectivePanel(world);
  } else {
    world.scenes().LoadNow("MainMenu");
  }
  for (int i = 0; i < 60; ++i) field ? field->Frame() : world.RunFrame();
  SceneCamera camera;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (field) {
      field->Frame();
      if (field->Spent()) {
        field->Reset();
        AddFieldCells(world, what.fieldCells);
      }
    } else if (frame++ < kDrivenFrames) {
      // The first second of driving, then that frame again: a longer run would reach the
      // level's later panels, or the water, and time those instead.
      if (what.drive)
        if (auto* vehicle = world.controlledVehicle().Get<VehicleController>())
          vehicle->SetInputs({1, 0, 0.1f});
      world.RunFrame();
    }
    state.ResumeTiming();
    const std::vector<UiQuad> quads = UiPainter::Paint(world, {}, &host.ads());
    renderer.DrawScene(world, camera.Pick(world), kWidth, kHeight,
                       OpaqueCover(quads, kWidth, kHeight));
    ui.Draw(quads, kWidth, kHeight);
    glFinish();
  }
  state.counters["draw_calls"] = renderer.lastDrawCalls();
  state.counters["still"] = static_cast<double>(renderer.lastStill());
  state.counters["moving"] = static_cast<double>(renderer.lastMoving());
  state.counters["samples"] = renderer.samples();
}

void BM_Level01Ploughing(benchmark::State& state) { DrawFrames(state, {0, false, true}); }
BENCHMARK(BM_Level01Ploughing)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

// The same frame with the field's cells 10 and 100 times over, the copies out of view: the
// renderer's main-thread time (CPU) should not grow with what it does not draw.
void BM_Level01PloughingMoreCells(benchmark::State& state) {
  DrawFrames(state, {0, false, true, Renderer::Shadows::On, static_cast<int>(state.range(0))});
}
BENCHMARK(BM_Level01PloughingMoreCells)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

// The same frame with 4 samples a pixel, as a GPU draws it by default.
void BM_Level01PloughingMsaa4(benchmark::State& state) { DrawFrames(state, {0, false, true}, 4); }
BENCHMARK(BM_Level01PloughingMsaa4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

// Level 12 builds the most objects of the fifteen.
void BM_Level12Driving(benchmark::State& state) { DrawFrames(state, {11, true}); }
BENCHMARK(BM_Level12Driving)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

void BM_MainMenu(benchmark::State& state) { DrawFrames(state, {}); }
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kTimedFrames);

// Each of the levels' frames while driving, the argument being the level's number from 1:
// no level may be the slow one.
void BM_LevelDriving(benchmark::State& state) {
  DrawFrames(state, {static_cast<int>(state.range(0)) - 1, true});
}
BENCHMARK(BM_LevelDriving)
    ->DenseRange(1, kLevels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFramesPerLevel);

// The same frame as BM_Level12Driving without the sun's shadows, to show what they cost.
void BM_Level12DrivingNoShadows(benchmark::State& state) {
  DrawFrames(state, {11, true, false, Renderer::Shadows::Off});
}
BENCHMARK(BM_Level12DrivingNoShadows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

}  // namespace
}  // namespace furrow
