/*
 * Checks that an engine loop's pitch and loudness follow the vehicle, by reading what reached a
 * recording audio backend. The fixture puts the vehicle, its audio source and the engine sound on
 * one object and starts the loop; the tests then set throttle, brake or speed and run frames. One
 * test swaps in a backend that counts calls, to show that a steady engine sends no updates.
 */
#include "vehicle/engine_sound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/assets.h"
#include "engine/physics/rigidbody.h"
#include "physics/physics_support.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {
namespace {

using physics_test::FixedStep;

class EngineSoundTest : public ::testing::Test {
 protected:
  EngineSoundTest() : world(FixedStep(0.02)) {
    GameObject& go = world.CreateObject("Tractor");
    go.AddComponent<Rigidbody>();
    vehicle = &go.AddComponent<VehicleController>();
    source = &go.AddComponent<AudioSource>();
    // Automatic play is off so that the loop starts at the Play call below, after the clip and
    // loop flag are set.
    source->playOnAwake = false;
    source->loop = true;
    source->clip = Assets::Clip("engine");
    sound = &go.AddComponent<EngineSound>();
    source->Play();
  }
  // The pitch and loudness the mixer was last given for the engine loop.
  RecordingAudioBackend::Sound Heard() {
    // Takes the latest sound of the clip, so the loop must have been started on the current
    // backend. The result is a copy, which lets a test keep an early reading to compare with later
    // ones.
    return world.audio().recording()->SoundsOf("engine").back();
  }

  World world;
  VehicleController* vehicle;
  AudioSource* source;
  EngineSound* sound;
};

TEST_F(EngineSoundTest, PitchAndLoudnessRiseWithSpeedAndThrottle) {
  world.RunFrame();
  const auto idle = Heard();
  EXPECT_NEAR(idle.pitch, sound->idlePitch, 1e-3);

  vehicle->throttle = 1;
  float lastPitch = idle.pitch;
  for (int frame = 0; frame < 150; ++frame) {
    world.RunFrame();
    EXPECT_GE(Heard().pitch, lastPitch - 1e-4f)
        << "frame " << frame << ": speeding up lowers no revs";
    lastPitch = Heard().pitch;
  }
  EXPECT_GT(vehicle->currentSpeed, 10);
  EXPECT_GT(Heard().pitch, idle.pitch + 0.5f);
  EXPECT_GT(Heard().volume, idle.volume);

  vehicle->throttle = 0;
  vehicle->brake = 1;
  for (int frame = 0; frame < 400 && vehicle->currentSpeed > 0.1f; ++frame) world.RunFrame();
  // One more frame, so that the sound is read after the vehicle has slowed down.
  world.RunFrame();
  EXPECT_NEAR(Heard().pitch, sound->idlePitch, 0.05) << "back to idle at a standstill";
}

// Counts the changes the mixer is asked for: each one takes its lock.
class CountingAudioBackend : public RecordingAudioBackend {
 public:
  // Counts the call and still passes it on, because Heard() reads the recorded values.
  void SetVolume(std::uint64_t voice, float volume) override {
    ++changes;
    RecordingAudioBackend::SetVolume(voice, volume);
  }
  void SetPitch(std::uint64_t voice, float pitch) override {
    ++changes;
    RecordingAudioBackend::SetPitch(voice, pitch);
  }
  int changes = 0;
};

TEST_F(EngineSoundTest, TheMixerHearsOnlyChangesOfTheEngine) {
  auto owned = std::make_unique<CountingAudioBackend>();
  // The reference is taken before ownership moves to the audio system, and is used only while this
  // backend stays in place.
  CountingAudioBackend& mixer = *owned;
  world.audio().SetBackend(std::move(owned));
  // The fixture's Play went to the earlier backend, so the loop is started again on this one.
  source->Play();
  world.RunFrame();
  // Leaves out the calls made while the loop was starting.
  mixer.changes = 0;
  for (int frame = 0; frame < 50; ++frame) world.RunFrame();
  EXPECT_EQ(mixer.changes, 0) << "idling at a standstill changes nothing";

  vehicle->throttle = 1;
  for (int frame = 0; frame < 50; ++frame) world.RunFrame();
  EXPECT_GT(mixer.changes, 10) << "speeding up is heard";
  EXPECT_GT(Heard().pitch, sound->idlePitch + 0.1f);
}

TEST_F(EngineSoundTest, LoadStaysInRangeWhateverTheSceneWrote) {
  const float speeds[] = {-300, 0, 49, 5000};
  for (float speed : speeds) {
    // No frame runs between the write and Load(), so the vehicle cannot limit the speed first.
    vehicle->currentSpeed = speed;
    EXPECT_GE(sound->Load(), 0) << speed;
    EXPECT_LE(sound->Load(), 1) << speed;
  }
  // The speed is still 5000 from the loop's last pass, so the load of 0 comes from the top speed
  // and not from standing still.
  sound->topSpeed = 0;
  EXPECT_EQ(sound->Load(), 0) << "no top speed: idle, not a division by zero";
}

}  // namespace
}  // namespace furrow
