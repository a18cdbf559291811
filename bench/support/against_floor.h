#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace furrow {

// Seconds one pass takes.
template <class Pass>
double TimedPass(Pass&& pass) {
  const auto start = std::chrono::steady_clock::now();
  pass();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// A goal beside its floor in one run: per iteration the engine's pass and then the floor's,
// each timed on its own, so the ratio holds while the machine's speed drifts. The time per
// iteration is the engine's; the counters give both per item (`count` of them) and the median
// of the iterations' ratios.
template <class Engine, class Floor>
void AgainstFloor(benchmark::State& state, int count, Engine&& engine, Floor&& floor) {
  std::vector<double> engineSeconds, floorSeconds, ratios;
  for (auto _ : state) {
    const double e = TimedPass(engine);
    const double f = TimedPass(floor);
    state.SetIterationTime(e);
    engineSeconds.push_back(e);
    floorSeconds.push_back(f);
    ratios.push_back(e / f);
  }
  state.counters["ns_each"] = MedianOf(engineSeconds) * 1e9 / count;
  state.counters["floor_ns_each"] = MedianOf(floorSeconds) * 1e9 / count;
  state.counters["ratio"] = MedianOf(ratios);
}

}  // namespace furrow
