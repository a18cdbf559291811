#pragma once

#include <cstdint>
#include <string>

namespace furrow {

// One sound handed to a backend. `volume` is already the effective one: the source's volume
// times the one-shot scale, 0 while the listener is paused.
struct SoundStart {
  std::uint64_t voice = 0;  // names this sound in later SetVolume/Stop calls
  std::string clip;
  float clipLength = 0;  // seconds
  std::string source;    // path of the source's object, such as "/GameManager"
  float volume = 0;
  float volumeScale = 1;  // the one-shot's own scale, as the game asked for it
  float pitch = 1;        // playback rate: 2 is an octave up
  bool loop = false;
  bool oneShot = false;
  double time = 0;  // game time of the frame it started in
};

// Where sounds go: the silent recorder by default, the desktop front end's mixer later.
// Called on the main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const SoundStart& sound) = 0;
  // A new effective volume for a sound still playing (source volume or listener pause).
  virtual void SetVolume(std::uint64_t voice, float volume) = 0;
  // A new playback rate for a sound still playing (an engine revving up).
  virtual void SetPitch(std::uint64_t voice, float pitch) = 0;
  virtual void Stop(std::uint64_t voice) = 0;
};

}  // namespace furrow
