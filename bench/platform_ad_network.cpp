// What the simulated ad network adds to a frame: the hand-off to its thread and back, idle and
// with events due.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow {
namespace {

void BM_PumpIdle(benchmark::State& state) {
  SimulatedAdNetwork network;
  double now = 0;
  for (auto _ : state) network.Pump(now += 1.0 / 60);
}
BENCHMARK(BM_PumpIdle);

// Each pump raises `range(0)` load events whose handlers start the next load.
void BM_PumpWithLoadsDue(benchmark::State& state) {
  auto network = std::make_shared<SimulatedAdNetwork>();
  AdNetwork::SetCurrent(network);
  AdUnitScript script;
  script.latency = 1.0 / 60;
  network->SetDefaultScript(script);
  std::vector<std::shared_ptr<InterstitialAd>> ads;
  for (int i = 0; i < state.range(0); ++i) {
    ads.push_back(InterstitialAd::Create("bench"));
    InterstitialAd* ad = ads.back().get();
    ad->onAdLoaded.Add([ad] { ad->Load({}); });
    ad->Load({});
  }
  double now = 0;
  for (auto _ : state) network->Pump(now += 1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  AdNetwork::SetCurrent(nullptr);
  network->Shutdown();
}
BENCHMARK(BM_PumpWithLoadsDue)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
}  // namespace furrow
