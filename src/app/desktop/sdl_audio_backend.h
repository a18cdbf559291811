#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "app/desktop/clip_tone.h"
#include "engine/audio_backend.h"

namespace furrow {

// The desktop's mixer: every sound the game starts becomes a synthesised sound (see ClipTone)
// played at the effective volume and pitch the engine gives it, so the listener pause and the sound
// settings are heard. SDL's audio thread pulls the mix; the game calls in on the main thread.
class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;

  // With `openDevice` false nothing is played, but Mix still works (tests, no sound card).
  explicit SdlAudioBackend(bool openDevice = true);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Start(const SoundStart& sound) override;
  void SetVolume(std::uint64_t voice, float volume) override;
  void SetPitch(std::uint64_t voice, float pitch) override;
  void Stop(std::uint64_t voice) override;

  // Adds the next `frames` mono samples of every voice into `out` (zeroed first) and moves
  // them on; voices that have run out are dropped.
  void Mix(float* out, int frames);
  int voiceCount() const;

 private:
  struct Voice {
    std::uint64_t id;
    ClipTone tone;
    float volume;
    float pitch = 1;
    double time = 0;  // playback seconds: runs faster at a higher pitch
  };
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::uint32_t device_ = 0;
};

}  // namespace furrow
