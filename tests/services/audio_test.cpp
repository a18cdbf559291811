/*
 * Checks what audio sources send to a recording backend, which keeps a list of started sounds that
 * the tests can inspect. Loading the scene starts the menu music, so that sound is the first entry
 * and later ones follow it. Each entry holds the values it started with under start, beside a
 * current volume that changes with the source and with the world's pause.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/assets.h"
#include "services_fixture.h"

namespace furrow::services_test {
namespace {

class AudioTest : public ServicesTest {
 protected:
  void SetUp() override {
    Load(R"([{"name": "Menu", "components": [
               {"type": "AudioSource", "clip": "audio_test_music", "loop": true, "volume": 0.8}]},
             {"name": "Click", "components": [{"type": "AudioSource", "volume": 0.5}]}])");
    music = &Get<AudioSource>("/Menu");
    click = &Get<AudioSource>("/Click");
    sounds = world.audio().recording();
    // A null recorder fails here, before any test body can dereference it.
    ASSERT_NE(sounds, nullptr);
  }
  // Needs at least one recorded sound, which the music started during loading provides.
  const RecordingAudioBackend::Sound& Last() const { return sounds->sounds().back(); }

  AudioSource* music = nullptr;
  AudioSource* click = nullptr;
  RecordingAudioBackend* sounds = nullptr;
  AudioClip* tick = Assets::Clip("audio_test_tick");
};

TEST_F(AudioTest, MusicWithAClipStartsWhenItsSourceWakes) {
  ASSERT_EQ(sounds->sounds().size(), 1u);
  EXPECT_EQ(Last().start.clip, "audio_test_music");
  EXPECT_EQ(Last().start.source, "/Menu");
  EXPECT_FLOAT_EQ(Last().start.volume, 0.8f);
  EXPECT_TRUE(Last().start.loop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(click->isPlaying());  // no clip: nothing to play on wake
}

TEST_F(AudioTest, ThePauseSilencesWhatPlaysAndWhatStartsAndUnpausingRestoresBoth) {
  world.audio().SetPaused(true);
  EXPECT_EQ(sounds->sounds().front().volume, 0.0f);
  click->PlayOneShot(tick, 1);
  EXPECT_EQ(Last().start.volume, 0.0f);

  world.audio().SetPaused(false);
  EXPECT_FLOAT_EQ(sounds->sounds().front().volume, 0.8f);
  // A sound started after the pause gets the normal product again: source volume 0.5 times scale
  // 1.
  click->PlayOneShot(tick, 1);
  EXPECT_FLOAT_EQ(Last().start.volume, 0.5f);
}

TEST_F(AudioTest, OneShotVolumeIsSourceVolumeTimesScale) {
  struct Case {
    float scale, heard;
  };
  // The source volume is 0.5, so a scale of 0.8 is heard at 0.4. A negative scale gives silence,
  // not a negative volume.
  for (Case c : {Case{0.8f, 0.4f}, Case{1, 0.5f}, Case{0, 0}, Case{-2, 0}}) {
    SCOPED_TRACE(c.scale);
    click->PlayOneShot(tick, c.scale);
    EXPECT_FLOAT_EQ(Last().start.volume, c.heard);
    EXPECT_TRUE(Last().start.oneShot);
  }
}

TEST_F(AudioTest, AVolumeChangeReachesTheSoundAlreadyPlaying) {
  // The settings screens mute the music that is already running.
  music->SetVolume(0);
  EXPECT_EQ(sounds->sounds().front().volume, 0.0f);
  // Volume is capped at 1, both in the source and in the sound already playing.
  music->SetVolume(3);
  EXPECT_EQ(music->volume(), 1.0f);
  EXPECT_EQ(sounds->sounds().front().volume, 1.0f);
}

TEST_F(AudioTest, ASoundEndsWithItsClipOrWhenItsSourceGoesQuiet) {
  click->clip = Assets::Clip("audio_test_short");  // clips last a second
  click->Play();
  EXPECT_TRUE(click->isPlaying());
  // Slightly more than the clip's one second, so the end has passed whatever the frame rounding.
  world.RunFor(1.1);
  EXPECT_FALSE(click->isPlaying());

  music->gameObject().SetActive(false);
  // The stopped sound stays in the list, so the first entry can still be read.
  EXPECT_TRUE(sounds->sounds().front().stopped);
  EXPECT_FALSE(music->isPlaying());
  music->gameObject().SetActive(true);  // plays again on enable
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, PlayingWithoutAClipOrFromAnInactiveSourceIsLoggedAndSilent) {
  // Each call breaks one condition only, a null clip on an active source and then a valid clip on
  // an inactive one, so each reaches its own error and neither adds a sound.
  std::size_t before = sounds->sounds().size();
  click->PlayOneShot(nullptr);
  click->gameObject().SetActive(false);
  click->PlayOneShot(tick);
  EXPECT_EQ(sounds->sounds().size(), before);
  EXPECT_TRUE(log->ContainsError("AudioSource.PlayOneShot on /Click: no clip is set"));
  EXPECT_TRUE(log->ContainsError("AudioSource.PlayOneShot on /Click: the source is disabled"));
}

TEST_F(AudioTest, ThePauseBelongsToTheWorldAndOutlivesTheScene) {
  world.audio().SetPaused(true);
  // Clearing removes the sources behind music and click, so from here the test goes through the
  // world and the recorder only.
  world.ClearScene();
  Load(R"([{"name": "Level", "components": [
             {"type": "AudioSource", "clip": "audio_test_level", "loop": true}]}])");
  EXPECT_TRUE(world.audio().paused());
  EXPECT_EQ(Last().start.clip, "audio_test_level");
  EXPECT_EQ(Last().start.volume, 0.0f);
  world.audio().SetPaused(false);
  // The level's source sets no volume, so lifting the pause brings it up to the default of 1.
  EXPECT_EQ(Last().volume, 1.0f);
}

}  // namespace
}  // namespace furrow::services_test
