#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace furrow {

// Plays nothing and keeps every sound it was given, for tests and scenario checks.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Sound {
    SoundStart start;
    float volume = 0;  // the latest effective volume
    float pitch = 1;   // the latest playback rate
    bool stopped = false;
  };

  void Start(const SoundStart& sound) override;
  void SetVolume(std::uint64_t voice, float volume) override;
  void SetPitch(std::uint64_t voice, float pitch) override;
  void Stop(std::uint64_t voice) override;

  // Every sound started, in order.
  const std::vector<Sound>& sounds() const { return sounds_; }
  // The sounds of one clip, in order.
  std::vector<Sound> SoundsOf(const std::string& clip) const;
  void Clear() { sounds_.clear(); }

 private:
  Sound* Find(std::uint64_t voice);
  std::vector<Sound> sounds_;
};

}  // namespace furrow
