// The mixer's cost for one block of sound: a page pulls 2048 samples (about 43 ms at 48 kHz)
// on its main thread, so a block must take a small part of that to leave the frame its time.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/frontend/sound_mixer.h"

namespace furrow {
namespace {

// What a field level plays at once: its tune, the engine, a tool going down and a coin (the
// last two started again as they end, so every block mixes all four).
void BM_MixBlockOfALevel(benchmark::State& state) {
  SoundMixer mixer(48000);
  const char* const clips[] = {"gameplay_music", "engine", "tool_down", "coin"};
  std::uint64_t voice = 0;
  auto start = [&](const char* clip) {
    SoundStart sound;
    sound.voice = ++voice;
    sound.clip = clip;
    sound.clipLength = 1;
    sound.volume = 0.5f;
    sound.loop = voice <= 2;
    mixer.Start(sound);
  };
  for (const char* clip : clips) start(clip);
  std::vector<float> block(2048);
  for (auto _ : state) {
    mixer.Mix(block.data(), static_cast<int>(block.size()));
    benchmark::DoNotOptimize(block.data());
    while (mixer.voiceCount() < 4) start(clips[2 + voice % 2]);
  }
}
BENCHMARK(BM_MixBlockOfALevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
