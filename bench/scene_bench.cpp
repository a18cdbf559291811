// Reading and building scenes: a field of 5,000 cells, and the game's level scene.
#include <benchmark/benchmark.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "support/against_floor.h"

namespace furrow {
namespace {

// A field as levels write it: one grid of trigger cells, each with a hidden "worked" child.
std::string FieldScene(int rows, int columns) {
  return R"({"format": 1, "objects": [{"name": "Field", "children": [
    {"grid": {"rows": )" +
         std::to_string(rows) + R"(, "columns": )" + std::to_string(columns) +
         R"(, "spacing": [1, 1], "name": "Cell",
      "cell": {"tag": "PloughField", "scale": [1, 0.1, 1], "shape": "plane", "color": "#6b4f2a",
               "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}],
               "children": [{"name": "Ploughed", "active": false, "shape": "plane", "color": "#3e2b16"}]}}}]}]})";
}

void BM_ParseAndBuild5000Cells(benchmark::State& state) {
  std::string text = FieldScene(50, 100);
  for (auto _ : state) {
    World world;
    SceneLoader loader(world.contentDir());
    auto desc = loader.ReadSceneText(text, "field.json");
    SceneBuilder(world).BuildScene(*desc);
    benchmark::DoNotOptimize(world.roots().size());
    state.PauseTiming();  // tearing the world down is not part of a load
    world.ClearScene();
    state.ResumeTiming();
  }
  state.SetLabel("5,000 cells, 10,000 objects");
}
BENCHMARK(BM_ParseAndBuild5000Cells)->Unit(benchmark::kMillisecond);

// The same field with every cell written out (about 1.5 MB), as a tool would export it.
const std::string& ExplicitFieldScene() {
  static const std::string text = [] {
    std::string t = R"({"format": 1, "objects": [{"name": "Field", "children": [)";
    for (int r = 0; r < 50; ++r)
      for (int c = 0; c < 100; ++c) {
        if (r || c) t += ",\n";
        std::string name = "Cell_" + std::to_string(r) + "_" + std::to_string(c);
        t += R"({"name": ")" + name + R"(", "tag": "PloughField", "position": [)" +
             std::to_string(c) + ".5, 0, " + std::to_string(r) + R"(.25], "scale": [1, 0.1, 1],
  "shape": "plane", "color": "#6b4f2a", "components": [{"type": "BoxCollider", "isTrigger": true,
  "size": [1, 1, 1]}], "children": [{"name": "Ploughed", "active": false,
  "position": [0, 0.01, 0], "shape": "plane", "color": "#3e2b16"}]})";
      }
    return t + "]}]}";
  }();
  return text;
}

// The floor: the JSON library's own parse into its tree, and freeing the tree.
void BM_JsonLibraryParse5000ExplicitCells(benchmark::State& state) {
  const std::string& text = ExplicitFieldScene();
  for (auto _ : state) {
    nlohmann::json tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonLibraryParse5000ExplicitCells)->Unit(benchmark::kMillisecond);

// The floor under any reader built on the library: its parser with no tree, only checking.
void BM_JsonLibraryCheckOnly5000ExplicitCells(benchmark::State& state) {
  const std::string& text = ExplicitFieldScene();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::accept(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonLibraryCheckOnly5000ExplicitCells)->Unit(benchmark::kMillisecond);

// The floor under the loader's own parser: RapidJSON's event parser, with the loader's flags,
// into a handler that keeps nothing.
bool ParsedIntoNothing(const std::string& text) {
  rapidjson::BaseReaderHandler<> nothing;
  rapidjson::MemoryStream bytes(text.data(), text.size());
  rapidjson::Reader reader;
  constexpr unsigned kFlags =
      rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag;
  return !reader.Parse<kFlags>(bytes, nothing).IsError();
}

void BM_RapidJsonCheckOnly5000ExplicitCells(benchmark::State& state) {
  const std::string& text = ExplicitFieldScene();
  for (auto _ : state) benchmark::DoNotOptimize(ParsedIntoNothing(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonCheckOnly5000ExplicitCells)->Unit(benchmark::kMillisecond);

// Read and checked into the scene description, every cell's values its own.
void BM_ReadScene5000ExplicitCells(benchmark::State& state) {
  const std::string& text = ExplicitFieldScene();
  SceneLoader loader(FURROW_CONTENT_DIR);
  for (auto _ : state) {
    auto desc = loader.ReadSceneText(text, "field.json");
    benchmark::DoNotOptimize(desc->roots.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ReadScene5000ExplicitCells)->Unit(benchmark::kMillisecond);

// A flat scene: `count` roots, each with one hidden child, built from a kept description and
// torn down. Linear when the time per root stays the same from 10,000 to 100,000.
SceneDesc FlatScene(int count) {
  SceneDesc scene;
  scene.roots.resize(static_cast<std::size_t>(count));
  for (ObjectDesc& root : scene.roots) {
    root.name = "Root";
    root.children.emplace_back().name = "Hidden";
    root.children.back().active = false;
  }
  return scene;
}

void PerRoot(benchmark::State& state) {
  state.counters["ns_per_root"] = benchmark::Counter(
      static_cast<double>(state.iterations() * state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_BuildFlatScene(benchmark::State& state) {
  SceneDesc scene = FlatScene(static_cast<int>(state.range(0)));
  World world;
  for (auto _ : state) {
    SceneBuilder(world).BuildScene(scene);
    state.PauseTiming();
    world.ClearScene();
    state.ResumeTiming();
  }
  PerRoot(state);
}
BENCHMARK(BM_BuildFlatScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TearDownFlatScene(benchmark::State& state) {
  SceneDesc scene = FlatScene(static_cast<int>(state.range(0)));
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    SceneBuilder(world).BuildScene(scene);
    state.ResumeTiming();
    world.ClearScene();
  }
  PerRoot(state);
}
BENCHMARK(BM_TearDownFlatScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Goal: the loader at most twice its parser's pass with a handler that keeps nothing, over the
// same 1.7 MB scene, each iteration timing both.
void BM_ReadSceneAgainstItsParser(benchmark::State& state) {
  const std::string& text = ExplicitFieldScene();
  SceneLoader loader(FURROW_CONTENT_DIR);
  AgainstFloor(
      state, static_cast<int>(text.size()),
      [&] { benchmark::DoNotOptimize(loader.ReadSceneText(text, "field.json")); },
      [&] { benchmark::DoNotOptimize(ParsedIntoNothing(text)); });
  state.SetLabel("ns_each: per byte");
}
BENCHMARK(BM_ReadSceneAgainstItsParser)->UseManualTime()->Unit(benchmark::kMillisecond);

// Goal: a flat build of ten times the roots takes at most 10.5 times as long. Each iteration
// builds 100,000 roots and then 10,000, tearing each down untimed.
void BM_FlatBuildOfTenTimesTheRoots(benchmark::State& state) {
  const SceneDesc few = FlatScene(10000), many = FlatScene(100000);
  World world;
  std::vector<double> fewSeconds, manySeconds, ratios;
  for (auto _ : state) {
    const double m = TimedPass([&] { SceneBuilder(world).BuildScene(many); });
    world.ClearScene();
    const double f = TimedPass([&] { SceneBuilder(world).BuildScene(few); });
    world.ClearScene();
    state.SetIterationTime(m);
    manySeconds.push_back(m);
    fewSeconds.push_back(f);
    ratios.push_back(m / f);
  }
  state.counters["ns_per_root_100k"] = MedianOf(manySeconds) * 1e9 / 100000;
  state.counters["ns_per_root_10k"] = MedianOf(fewSeconds) * 1e9 / 10000;
  state.counters["ratio"] = MedianOf(ratios);
}
BENCHMARK(BM_FlatBuildOfTenTimesTheRoots)->UseManualTime()->Unit(benchmark::kMillisecond);

// The level scene's first load in a run: read, checked and built, every level included.
void BM_LoadGamePlayFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>(WorldOptions{FURROW_CONTENT_DIR});
    state.ResumeTiming();
    bool loaded = world->scenes().LoadNow("GamePlay");
    benchmark::DoNotOptimize(loaded);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadGamePlayFirstTime)->Unit(benchmark::kMillisecond);

// Every later load ("next", "restart"): the description is kept, the objects are built anew.
void BM_LoadGamePlayAgain(benchmark::State& state) {
  World world(WorldOptions{FURROW_CONTENT_DIR});
  world.scenes().LoadNow("GamePlay");
  for (auto _ : state) {
    bool loaded = world.scenes().LoadNow("GamePlay");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadGamePlayAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
