#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace furrow {

class AudioClip;

// Plays clips through the world's AudioSystem. Sounds are heard at volume x volumeScale, and
// not at all while the listener is paused. A clip's length counts in unscaled time.
class AudioSource : public Behaviour {
 public:
  static void Describe(TypeBuilder<AudioSource>& type);

  AudioClip* clip = nullptr;
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled

  float volume() const;  // always within 0..1, whatever the scene wrote
  // Takes effect at once on the sounds this source is playing.
  void SetVolume(float value);
  float pitch() const;  // playback rate, always within kMinPitch..kMaxPitch
  // Takes effect at once on the sounds this source is playing.
  void SetPitch(float value);
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 3.0f;

  // Plays `clip` from its start, replacing what Play started before. Logs and plays nothing
  // without a clip or while the source is disabled or inactive.
  void Play();
  void Stop();
  // The sound Play started is still running (one-shots do not count).
  bool isPlaying() const;
  // Plays `clip` once over whatever the source plays; Stop does not end it.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* what, const AudioClip* clip) const;
  float volume_ = 1;
  float pitch_ = 1;
  std::uint64_t voice_ = 0;
};

}  // namespace furrow
