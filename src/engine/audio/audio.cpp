/*
 * Keeps a list of sounding voices and tells the backend about every start, stop, volume and pitch
 * change. A voice links an id to its source, its volume scale and the time it ends; sources report
 * their changes here, and the matching voices are updated. A recording backend is in place until
 * SetBackend swaps it.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"

namespace furrow {

AudioSystem::AudioSystem() {
  auto recorder = std::make_unique<RecordingAudioBackend>();
  recording_ = recorder.get();
  backend_ = std::move(recorder);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Read before the move empties `backend`; null when the new backend is not a recorder. Voice ids
  // go on counting across a swap, so an old id cannot match a new voice.
  recording_ = dynamic_cast<RecordingAudioBackend*>(backend.get());
  backend_ = std::move(backend);
  // Sounds started on the old backend are gone with it.
  voices_.clear();
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  // Set before the loop because EffectiveVolume reads it. Pausing mutes voices without stopping
  // them, and their end times stay as they were.
  paused_ = paused;
  for (const Voice& v : voices_) backend_->SetVolume(v.id, EffectiveVolume(v));
}

// Source volume 0.5 with scale 0.8 gives 0.4.
float AudioSystem::EffectiveVolume(const Voice& voice) const {
  if (paused_ || !voice.source) return 0;
  return voice.source->volume() * voice.scale;
}

void AudioSystem::DropFinished(double now) {
  std::erase_if(voices_, [now](const Voice& v) { return v.end <= now; });
}

// `now` sets when the voice ends, while `gameTime` is only passed on to the backend. A 3 s clip at
// pitch 1.5 started at 10 ends at 12; a loop ends only when stopped or forgotten.
std::uint64_t AudioSystem::StartSound(AudioSource& source, const AudioClip& clip, float volumeScale,
                                      bool loop, bool oneShot, double now, double gameTime) {
  DropFinished(now);
  Voice v;
  v.id = nextVoice_++;
  v.source = &source;
  v.scale = volumeScale;
  // A clip played faster ends sooner.
  v.end = loop ? std::numeric_limits<double>::infinity() : now + clip.length() / source.pitch();
  voices_.push_back(v);

  SoundStart start;
  start.voice = v.id;
  start.clip = clip.name();
  start.clipLength = clip.length();
  start.source = source.gameObject().Path();
  start.volume = EffectiveVolume(v);
  start.volumeScale = volumeScale;
  start.pitch = source.pitch();
  start.loop = loop;
  start.oneShot = oneShot;
  start.time = gameTime;
  backend_->Start(start);
  return v.id;
}

void AudioSystem::StopSound(std::uint64_t voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const Voice& v) { return v.id == voice; });
  // The voice may already have been stopped or dropped as finished, so an unknown id is ignored.
  if (it == voices_.end()) return;
  voices_.erase(it);
  backend_->Stop(voice);
}

void AudioSystem::SourceVolumeChanged(const AudioSource& source) {
  for (const Voice& v : voices_)
    if (v.source == &source) backend_->SetVolume(v.id, EffectiveVolume(v));
}

void AudioSystem::SourcePitchChanged(const AudioSource& source) {
  for (const Voice& v : voices_)
    if (v.source == &source) backend_->SetPitch(v.id, source.pitch());
}

// Stops the source's voices first, while their ids are still listed, then removes them so that
// none refers to it.
void AudioSystem::ForgetSource(const AudioSource& source) {
  for (const Voice& v : voices_)
    if (v.source == &source) backend_->Stop(v.id);
  std::erase_if(voices_, [&source](const Voice& v) { return v.source == &source; });
}

// Compares the end time itself, because finished voices stay listed until the next StartSound.
bool AudioSystem::IsVoicePlaying(std::uint64_t voice, double now) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.id == voice && v.end > now; });
}

}  // namespace furrow
