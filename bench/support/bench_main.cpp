// The benchmark programs' entry point: the game's component types are registered first, as
// the game itself does.
#include <benchmark/benchmark.h>

#include "app/register_types.h"

int main(int argc, char** argv) {
  furrow::RegisterAllTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
