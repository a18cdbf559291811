// Frame-loop costs of the engine core: Update dispatch, delayed calls and coroutines.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "support/against_floor.h"

namespace furrow {
namespace {

// One class serves both kinds of call measured below: Update is the virtual hook run once a frame,
// and Tick is reached only by name through Invoke. Each body is a single increment, so nearly all
// the time measured is the cost of getting to it.
class Counter : public Behaviour {
 public:
  // The string must stay the same as the one given to Invoke in the delayed-call cases.
  static void Describe(TypeBuilder<Counter>& type) { type.Method("Tick", &Counter::Tick); }
  void Update() override { ++updates; }
  void Tick() { ++ticks; }
  long updates = 0;
  long ticks = 0;
};
// Initialising this namespace-scope reference performs the registration, ahead of the benchmarks
// that add the component.
const TypeInfo& counterType = RegisterType<Counter>("BenchCounter");

// Per behaviour: the whole frame divided by the number of behaviours.
void BM_UpdateDispatchPerBehaviour(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("B").AddComponent<Counter>();
  // One frame runs untimed, so work done only on the first frame for new objects stays out of the
  // result.
  world.RunFrame();
  for (auto _ : state) world.RunFrame();
  state.SetItemsProcessed(state.iterations() * count);
  // A rate divides the count by the elapsed seconds and kInvert turns that over, giving seconds
  // per behaviour. With 10,000 behaviours and a frame of 50 us, the rate is 2e8 a second and the
  // counter 5e-9, printed as 5n.
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(state.iterations() * count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_UpdateDispatchPerBehaviour)->Arg(10000);

// The floor for the one above: a bare loop of virtual Update calls over the same behaviours.
void BM_PlainVirtualUpdateLoopPerBehaviour(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  std::vector<Component*> behaviours;
  for (int i = 0; i < count; ++i)
    behaviours.push_back(&world.CreateObject("B").AddComponent<Counter>());
  world.RunFrame();
  for (auto _ : state) {
    // Calling through the base pointer keeps this a virtual call. ClobberMemory then makes the
    // compiler treat the counters as read, so it can't merge the increments of several passes.
    for (Component* c : behaviours) c->Update();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(state.iterations() * count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PlainVirtualUpdateLoopPerBehaviour)->Arg(10000);

void BM_FrameWithPendingDelayedCallsNoneDue(benchmark::State& state) {
  World world;
  Counter& c = world.CreateObject("B").AddComponent<Counter>();
  c.SetEnabled(false);  // only the scheduler's cost is measured
  // The delays run from 1,000,000 to 1,009,999. A float holds whole numbers of this size exactly,
  // so all 10,000 differ.
  for (int i = 0; i < 10000; ++i) c.Invoke("Tick", 1e6f + static_cast<float>(i));
  world.RunFrame();
  for (auto _ : state) world.RunFrame();
}
BENCHMARK(BM_FrameWithPendingDelayedCallsNoneDue);

void BM_ScheduleOneDelayedCall(benchmark::State& state) {
  World world;
  Counter& c = world.CreateObject("B").AddComponent<Counter>();
  long n = 0;
  for (auto _ : state) {
    c.Invoke("Tick", 10.0f);
    // No frame runs here, so nothing scheduled ever falls due and the calls would pile up for the
    // whole run. Clearing them after every 100,000 bounds the memory, with the clock stopped so
    // that the clearing isn't counted.
    if (++n % 100000 == 0) {
      state.PauseTiming();
      c.CancelInvoke();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ScheduleOneDelayedCall);

// Owns routines and has no per-frame hooks, so a frame's cost is the routines'.
class RoutineOwner : public Behaviour {
 public:
  static void Describe(TypeBuilder<RoutineOwner>&) {}
};
const TypeInfo& routineOwnerType = RegisterType<RoutineOwner>("BenchRoutineOwner");

// The loop has no exit, so a routine can be resumed any number of times and its frame goes away
// only by being destroyed. The counter behind the pointer must outlive the last resume.
Routine Spin(long* steps) {
  for (;;) {
    ++*steps;
    co_await NextFrame{};
  }
}

// 10,000 routines each suspending and resuming once a frame: per suspend and resume.
void BM_CoroutineSuspendResume(benchmark::State& state) {
  World world;
  const int count = 10000;
  long steps = 0;
  for (int i = 0; i < count; ++i) {
    world.CreateObject("R").AddComponent<RoutineOwner>().StartCoroutine(Spin(&steps), "Spin");
  }
  world.RunFrame();
  for (auto _ : state) world.RunFrame();
  state.counters["ns_per_resume"] = benchmark::Counter(
      static_cast<double>(state.iterations() * count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CoroutineSuspendResume);

// The floor for the one above: the same routines resumed by their bare handles.
void BM_BareHandleResume(benchmark::State& state) {
  const int count = 10000;
  long steps = 0;
  std::vector<Routine::Handle> handles;
  // Release hands the coroutine over to this function, which must destroy each handle itself once
  // the timing ends.
  for (int i = 0; i < count; ++i) handles.push_back(Spin(&steps).Release());
  for (auto _ : state)
    for (Routine::Handle h : handles) h.resume();
  for (Routine::Handle h : handles) h.destroy();
  benchmark::DoNotOptimize(steps);
  state.counters["ns_per_resume"] = benchmark::Counter(
      static_cast<double>(state.iterations() * count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BareHandleResume);

// Goal: at most 1.15 times the plain loop.
void BM_UpdateDispatchAgainstPlainLoop(benchmark::State& state) {
  World world;
  const int count = 10000;
  std::vector<Component*> behaviours;
  for (int i = 0; i < count; ++i)
    behaviours.push_back(&world.CreateObject("B").AddComponent<Counter>());
  world.RunFrame();
  // The frame under test comes first and its floor second, both over the same behaviours.
  AgainstFloor(
      state, count, [&] { world.RunFrame(); },
      [&] {
        for (Component* c : behaviours) c->Update();
        benchmark::ClobberMemory();
      });
}
// With manual time the library reports what the benchmark sets for each iteration, not its own
// clock.
BENCHMARK(BM_UpdateDispatchAgainstPlainLoop)->UseManualTime();

// Goal: at most twice the bare resumes.
void BM_CoroutinesAgainstBareResume(benchmark::State& state) {
  World world;
  const int count = 10000;
  // Separate counters keep the world's routines and the bare ones from writing to the same
  // variable.
  long steps = 0, bareSteps = 0;
  for (int i = 0; i < count; ++i) {
    world.CreateObject("R").AddComponent<RoutineOwner>().StartCoroutine(Spin(&steps), "Spin");
  }
  std::vector<Routine::Handle> handles;
  for (int i = 0; i < count; ++i) handles.push_back(Spin(&bareSteps).Release());
  world.RunFrame();
  AgainstFloor(
      state, count, [&] { world.RunFrame(); },
      [&] {
        for (Routine::Handle h : handles) h.resume();
        benchmark::DoNotOptimize(bareSteps);
      });
  // Only the released routines are destroyed here; the ones started on the world's objects are not
  // in this list.
  for (Routine::Handle h : handles) h.destroy();
}
BENCHMARK(BM_CoroutinesAgainstBareResume)->UseManualTime();

}  // namespace
}  // namespace furrow
