#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "app/frontend/clip_tone.h"
#include "engine/audio/audio_backend.h"

namespace furrow {

// The front ends' mixer: every sound the game starts becomes a synthesised sound (see
// ClipTone) played at the effective volume and pitch the engine gives it, so the listener
// pause and the sound settings are heard. A front end's audio device pulls the mix (from its
// own thread on the desktop); the game calls in on the main thread.
class SoundMixer : public AudioBackend {
 public:
  static constexpr int kDefaultRate = 44100;

  explicit SoundMixer(int rate = kDefaultRate);
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  void Start(const SoundStart& sound) override;
  void SetVolume(std::uint64_t voice, float volume) override;
  void SetPitch(std::uint64_t voice, float pitch) override;
  void Stop(std::uint64_t voice) override;

  // Adds the next `frames` mono samples of every voice into `out` (zeroed first) and moves
  // them on; voices that have run out are dropped.
  void Mix(float* out, int frames);
  // The device's samples a second, for the mixes from now on.
  void SetRate(int rate);
  int rate() const;
  int voiceCount() const;

 private:
  struct Voice {
    std::uint64_t id;
    ClipTone tone;
    float volume;
    float pitch = 1;
    double time = 0;  // playback seconds: runs faster at a higher pitch
  };

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  int rate_;
};

}  // namespace furrow
