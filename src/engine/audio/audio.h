#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace furrow {

class AudioBackend;
class AudioClip;
class AudioSource;
class RecordingAudioBackend;

// The world's audio: the global listener pause and the backend every sound goes to. It
// belongs to the world, so the pause survives scene loads.
class AudioSystem {
 public:
  AudioSystem();  // starts with a RecordingAudioBackend
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool paused() const { return paused_; }
  // Silences (or restores) every sound still playing, and the ones started meanwhile.
  void SetPaused(bool paused);

  AudioBackend& backend() { return *backend_; }
  // Plug in before the first scene: sounds already playing stay with the old backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The default recorder while it is the backend, else nullptr.
  RecordingAudioBackend* recording() { return recording_; }

  // For AudioSource: starts a sound of `source` and returns its voice. `now` is the
  // unscaled time, `gameTime` the game time of the frame.
  std::uint64_t StartSound(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop,
                           bool oneShot, double now, double gameTime);
  void StopSound(std::uint64_t voice);
  // Re-levels the sounds of `source` after its volume changed.
  void SourceVolumeChanged(const AudioSource& source);
  // Re-pitches the sounds of `source` after its pitch changed.
  void SourcePitchChanged(const AudioSource& source);
  // Stops every sound of a source that goes away.
  void ForgetSource(const AudioSource& source);
  // True while the voice is known and its clip has not run out at unscaled time `now`.
  bool IsVoicePlaying(std::uint64_t voice, double now) const;

 private:
  struct Voice {
    std::uint64_t id = 0;
    const AudioSource* source = nullptr;
    float scale = 1;
    double end = 0;  // unscaled time the clip runs out; infinity while looping
  };
  float EffectiveVolume(const Voice& voice) const;
  void DropFinished(double now);

  bool paused_ = false;
  std::unique_ptr<AudioBackend> backend_;
  RecordingAudioBackend* recording_ = nullptr;
  std::vector<Voice> voices_;
  std::uint64_t nextVoice_ = 1;
};

}  // namespace furrow
