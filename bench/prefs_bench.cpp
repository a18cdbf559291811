#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/sqlite_prefs_store.h"
#include "prefs/faulty_disk.h"

namespace {

// A store file in a fresh temporary folder, with as many keys as a well-played game holds.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "furrow-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    path_ = dir_ + "/prefs.sqlite";
    auto store = furrow::SqlitePrefsStore::OpenFile(path_);
    for (int i = 0; i < 40; ++i) store->SetInt("Car" + std::to_string(i), 3);
    store->SetInt("TotalCoins", 1500);
  }
  ~BenchStore() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

void BM_SetIntNewValue(benchmark::State& state) {
  BenchStore bench;
  auto store = furrow::SqlitePrefsStore::OpenFile(bench.path());
  int coins = 0;
  for (auto _ : state) store->SetInt("TotalCoins", ++coins);
}
BENCHMARK(BM_SetIntNewValue)->UseRealTime();

void BM_SetIntSameValue(benchmark::State& state) {
  BenchStore bench;
  auto store = furrow::SqlitePrefsStore::OpenFile(bench.path());
  for (auto _ : state) store->SetInt("TotalCoins", 1500);
}
BENCHMARK(BM_SetIntSameValue)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  BenchStore bench;
  auto store = furrow::SqlitePrefsStore::OpenFile(bench.path());
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("TotalCoins"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
  BenchStore bench;
  auto store = furrow::SqlitePrefsStore::OpenFile(bench.path());
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("LevelNumberCottonMode"));
}
BENCHMARK(BM_GetIntAbsent);

// Opening checks the file's integrity and schema once per run of the game.
void BM_Open(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state) benchmark::DoNotOptimize(furrow::SqlitePrefsStore::OpenFile(bench.path()));
}
BENCHMARK(BM_Open)->UseRealTime();

// Pays a level and moves it on, as level completion does: three related values.
void WriteLevelCompletion(int round) {
  furrow::Prefs::SetInt("TotalCoins", 1500 + 100 * round);
  furrow::Prefs::SetInt("LevelNumberCottonMode", round);
  furrow::Prefs::SetInt("LevelsUnlockedCottonMode", round);
}

class LevelCompletion : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<LevelCompletion>&) {}
  void Update() override { WriteLevelCompletion(++round); }
  int round = 0;
};
const furrow::TypeInfo& levelCompletionType =
    furrow::RegisterType<LevelCompletion>("BenchLevelCompletion");

// A frame whose one Update writes the three values, against the same writes made one by one
// outside game code, which is how every write landed before frames grouped them. The counter
// is the disk syncs an iteration costs.
void BM_LevelCompletionFrame(benchmark::State& state) {
  BenchStore bench;
  FaultyDisk disk;
  furrow::WorldOptions options;
  options.prefs = furrow::SqlitePrefsStore::OpenFile(bench.path());
  furrow::World world(std::move(options));
  const bool inGameCode = state.range(0) == 1;
  if (inGameCode) world.CreateObject("Level").AddComponent<LevelCompletion>();
  int round = 0;
  const long before = disk.syncs();
  for (auto _ : state) {
    if (!inGameCode) WriteLevelCompletion(++round);
    world.RunFrame();
  }
  state.counters["syncs"] = benchmark::Counter(static_cast<double>(disk.syncs() - before),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelCompletionFrame)->ArgName("in_game_code")->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
