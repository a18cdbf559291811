/*
 * Mixes the playing voices into mono samples, with one mutex guarding the voice list and the rate
 * between the game's calls and the device's. Start adds a voice, later calls find it by id and do
 * nothing if it has gone, and Mix advances and drops voices.
 */
#include "app/frontend/sound_mixer.h"

#include <algorithm>

namespace furrow {

SoundMixer::SoundMixer(int rate) : rate_(rate) {}

void SoundMixer::Start(const SoundStart& sound) {
  std::lock_guard lock(mutex_);
  voices_.push_back({sound.voice, ClipTone::For(sound.clip, sound.clipLength, sound.loop),
                     sound.volume, sound.pitch});
}

void SoundMixer::SetVolume(std::uint64_t voice, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

void SoundMixer::SetPitch(std::uint64_t voice, float pitch) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.pitch = pitch;
}

void SoundMixer::Stop(std::uint64_t voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SoundMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    // At pitch 2 and rate 44100, 44100 frames move the voice on by 2 seconds.
    const double step = static_cast<double>(v.pitch) / rate_;
    if (v.volume > 0)
      for (int i = 0; i < frames; ++i) out[i] += v.volume * v.tone.Sample(v.time + i * step);
    // Silent voices advance too, so they still run out on time.
    v.time += frames * step;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.time >= v.tone.duration(); });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SoundMixer::SetRate(int rate) {
  std::lock_guard lock(mutex_);
  // Mix divides by the rate, so zero or less is ignored.
  if (rate > 0) rate_ = rate;
}

int SoundMixer::rate() const {
  std::lock_guard lock(mutex_);
  return rate_;
}

int SoundMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

}  // namespace furrow
