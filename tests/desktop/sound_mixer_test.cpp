#include "app/frontend/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "app/frontend/clip_tone.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"

namespace furrow {
namespace {

float Peak(SoundMixer& mixer, double seconds) {
  std::vector<float> buffer(static_cast<std::size_t>(seconds * mixer.rate()));
  mixer.Mix(buffer.data(), static_cast<int>(buffer.size()));
  float peak = 0;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

// The mixer behind a world's audio, without a sound card.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<SoundMixer>();
    mixer = backend.get();
    world.audio().SetBackend(std::move(backend));
    source = &world.CreateObject("Speaker").AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  World world;
  SoundMixer* mixer = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(MixerTest, AClickIsAShortBlip) {
  source->PlayOneShot(Assets::Clip("click"));
  EXPECT_GT(Peak(*mixer, 0.02), 0.3f);
  Peak(*mixer, 0.1);
  EXPECT_EQ(mixer->voiceCount(), 0) << "the blip is over within a tenth of a second";
}

TEST_F(MixerTest, SoundsFollowTheVolumeAndTheListenerPause) {
  // A steady loop, so any two stretches of it peak alike.
  source->clip = Assets::Clip("river");
  source->loop = true;
  source->Play();
  float full = Peak(*mixer, 0.3);
  EXPECT_GT(full, 0.05f);
  source->SetVolume(0.5f);
  EXPECT_NEAR(Peak(*mixer, 0.3), full / 2, full * 0.1f);
  world.audio().SetPaused(true);
  EXPECT_EQ(Peak(*mixer, 0.3), 0) << "paused";
  world.audio().SetPaused(false);
  EXPECT_GT(Peak(*mixer, 0.3), 0.02f) << "the loop goes on after the pause";
  source->Stop();
  EXPECT_EQ(Peak(*mixer, 0.3), 0);
}

// Each kind of sound the game names is heard, and has a sound of its own.
TEST_F(MixerTest, EachNamedSoundHasItsOwnVoice) {
  const std::pair<const char*, ClipTone::Kind> named[] = {
      {"button_click", ClipTone::Kind::Click}, {"TypeClick", ClipTone::Kind::Tick},
      {"coin", ClipTone::Kind::Coin},          {"level_complete", ClipTone::Kind::Fanfare},
      {"tool_down", ClipTone::Kind::Thud},     {"engine", ClipTone::Kind::Engine},
      {"HorseNeigh", ClipTone::Kind::Neigh},   {"GoatBleat", ClipTone::Kind::Bleat},
      {"menu_music", ClipTone::Kind::Music}};
  for (const auto& [clip, kind] : named) {
    EXPECT_EQ(ClipTone::For(clip, 1, false).kind(), kind) << clip;
    source->PlayOneShot(Assets::Clip(clip));
    EXPECT_GT(Peak(*mixer, 0.1), 0.02f) << clip << " is heard";
    source->Stop();
    world.audio().ForgetSource(*source);
    Peak(*mixer, 0.01);
  }
}

// A tune, not one note: over a loop the music moves through several pitches.
TEST(ClipToneTest, MusicChangesNotes) {
  ClipTone music = ClipTone::For("menu_music", 1, true);
  auto zeroCrossingsIn = [&](double from) {
    int crossings = 0;
    for (int i = 1; i < 4410; ++i)
      if ((music.Sample(from + (i - 1) / 44100.0) < 0) != (music.Sample(from + i / 44100.0) < 0))
        ++crossings;
    return crossings;
  };
  std::set<int> distinct;
  for (int beat = 0; beat < 32; ++beat) distinct.insert(zeroCrossingsIn(beat * 0.6) / 10);
  EXPECT_GE(distinct.size(), 4u);
}

// How the engine revs: a loop's wave plays `pitch` times as fast, at whatever rate the device
// asks for (the desktop's 44.1 kHz, the page's own rate on the web).
TEST_F(MixerTest, TheLoopPlaysAtItsPitchAndTheDevicesRate) {
  source->clip = Assets::Clip("river");
  source->loop = true;
  source->SetPitch(2);
  source->Play();
  const ClipTone river = ClipTone::For("river", 1, true);
  double played = 0;  // seconds of the wave played so far
  for (const auto& [rate, pitch] : {std::pair{44100, 2.0f}, {48000, 1.0f}, {22050, 1.5f}}) {
    mixer->SetRate(rate);
    source->SetPitch(pitch);
    std::vector<float> buffer(2000);
    mixer->Mix(buffer.data(), static_cast<int>(buffer.size()));
    for (std::size_t i = 0; i < buffer.size(); i += 97)
      EXPECT_NEAR(buffer[i], river.Sample(played + static_cast<double>(pitch) * i / rate), 1e-4)
          << rate << " Hz, pitch " << pitch << ", sample " << i;
    played += static_cast<double>(pitch) * buffer.size() / rate;
  }
}

}  // namespace
}  // namespace furrow
