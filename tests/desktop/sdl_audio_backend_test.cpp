#include "app/desktop/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/world.h"

namespace furrow {
namespace {

float Peak(SdlAudioBackend& mixer, double seconds) {
  std::vector<float> buffer(static_cast<std::size_t>(seconds * SdlAudioBackend::kRate));
  mixer.Mix(buffer.data(), static_cast<int>(buffer.size()));
  float peak = 0;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

// The mixer behind a world's audio, without a sound card.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<SdlAudioBackend>(false);
    mixer = backend.get();
    world.audio().SetBackend(std::move(backend));
    source = &world.CreateObject("Speaker").AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  World world;
  SdlAudioBackend* mixer = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(MixerTest, AClickIsAShortBlip) {
  source->PlayOneShot(Assets::Clip("click"));
  EXPECT_GT(Peak(*mixer, 0.02), 0.3f);
  Peak(*mixer, 0.1);
  EXPECT_EQ(mixer->voiceCount(), 0) << "the blip is over within a tenth of a second";
}

TEST_F(MixerTest, SoundsFollowTheVolumeAndTheListenerPause) {
  source->clip = Assets::Clip("menu_music");
  source->loop = true;
  source->Play();
  float full = Peak(*mixer, 0.3);
  EXPECT_GT(full, 0.05f);
  source->SetVolume(0.5f);
  EXPECT_NEAR(Peak(*mixer, 0.3), full / 2, full * 0.1f);
  world.audio().SetPaused(true);
  EXPECT_EQ(Peak(*mixer, 0.3), 0) << "paused";
  world.audio().SetPaused(false);
  EXPECT_GT(Peak(*mixer, 0.3), 0.02f) << "the music goes on after the pause";
  source->Stop();
  EXPECT_EQ(Peak(*mixer, 0.3), 0);
}

}  // namespace
}  // namespace furrow
