/*
 * Turns requests on a component into calls on the world's audio system, which returns a voice
 * number for each sound. Only the voice of the latest Play is kept, so Stop and isPlaying concern
 * that sound alone, while one-shots run untracked until the source is disabled or destroyed. Both
 * clocks go along with a start: unscaled time and game time.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace furrow {

namespace {

// NaN has to be caught here, because std::clamp and similar comparisons let it through.
float Sane(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

// Describe exposes the raw field, so a value may arrive without SetVolume; the range is therefore
// enforced on reading.
float AudioSource::volume() const { return Clamp01(Sane(volume_)); }

void AudioSource::SetVolume(float value) {
  volume_ = Clamp01(Sane(value));
  world().audio().SourceVolumeChanged(*this);
}

float AudioSource::pitch() const {
  return std::isfinite(pitch_) ? std::clamp(pitch_, kMinPitch, kMaxPitch) : 1.0f;
}

void AudioSource::SetPitch(float value) {
  // Stored raw first so that pitch() can clean it: 5 becomes 3, 0 becomes 0.1 and NaN becomes 1.
  pitch_ = value;
  pitch_ = pitch();
  world().audio().SourcePitchChanged(*this);
}

bool AudioSource::CanPlay(const char* what, const AudioClip* sound) const {
  std::string where = "AudioSource." + std::string(what) + " on " + gameObject().Path();
  if (!sound) {
    Log::Error(where + ": no clip is set");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::Error(where + ": the source is disabled or inactive, so \"" + sound->name() +
               "\" is not played");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay("Play", clip)) return;
  // Must come before StartSound: overwriting voice_ would leave the earlier sound running with
  // nothing able to stop it singly.
  Stop();
  const TimeState& t = world().time();
  voice_ = world().audio().StartSound(*this, *clip, 1, loop, false, t.unscaledTime, t.time);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  world().audio().StopSound(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && world().audio().IsVoicePlaying(voice_, world().time().unscaledTime);
}

void AudioSource::PlayOneShot(AudioClip* sound, float volumeScale) {
  if (!CanPlay("PlayOneShot", sound)) return;
  // There is no upper limit, so 2 stays 2; negative and non-finite scales become 0.
  float scale = std::max(Sane(volumeScale), 0.0f);
  const TimeState& t = world().time();
  world().audio().StartSound(*this, *sound, scale, false, true, t.unscaledTime, t.time);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Stop would miss the one-shots, whose voices are not kept.
  world().audio().ForgetSource(*this);
  voice_ = 0;
}

void AudioSource::OnDestroy() {
  world().audio().ForgetSource(*this);
  voice_ = 0;
}

}  // namespace furrow
