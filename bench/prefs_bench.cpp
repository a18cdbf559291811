#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/sqlite_prefs_store.h"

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

}  // namespace
