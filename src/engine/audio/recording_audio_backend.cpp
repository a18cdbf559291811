/*
 * Logs sounds in memory instead of playing them. Start appends an entry, and later calls find it
 * by voice and overwrite its latest state, leaving the original start data untouched.
 */
#include "engine/audio/recording_audio_backend.h"

namespace furrow {

void RecordingAudioBackend::Start(const SoundStart& sound) {
  sounds_.push_back(Sound{sound, sound.volume, sound.pitch, false});
}

void RecordingAudioBackend::SetVolume(std::uint64_t voice, float volume) {
  if (Sound* s = Find(voice)) s->volume = volume;
}

void RecordingAudioBackend::SetPitch(std::uint64_t voice, float pitch) {
  if (Sound* s = Find(voice)) s->pitch = pitch;
}

void RecordingAudioBackend::Stop(std::uint64_t voice) {
  // The entry stays in the list, so checks can still see a sound that has ended.
  if (Sound* s = Find(voice)) s->stopped = true;
}

std::vector<RecordingAudioBackend::Sound> RecordingAudioBackend::SoundsOf(
    const std::string& clip) const {
  std::vector<Sound> out;
  for (const Sound& s : sounds_)
    if (s.start.clip == clip) out.push_back(s);
  return out;
}

// Returns null for an unknown voice, such as one from before Clear, and callers then do nothing.
// The pointer holds only until sounds_ next grows or is cleared.
RecordingAudioBackend::Sound* RecordingAudioBackend::Find(std::uint64_t voice) {
  // Recent sounds are the ones still playing.
  for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it)
    if (it->start.voice == voice) return &*it;
  return nullptr;
}

}  // namespace furrow
