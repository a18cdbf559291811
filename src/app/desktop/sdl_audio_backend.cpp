#include "app/desktop/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace furrow {

SdlAudioBackend::SdlAudioBackend(bool openDevice) {
  if (!openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("desktop: no sound (") + SDL_GetError() + ")");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    Log::Info(std::string("desktop: no sound (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Start(const SoundStart& sound) {
  std::lock_guard lock(mutex_);
  voices_.push_back({sound.voice, ClipTone::For(sound.clip, sound.clipLength, sound.loop),
                     sound.volume, sound.pitch});
}

void SdlAudioBackend::SetVolume(std::uint64_t voice, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

void SdlAudioBackend::SetPitch(std::uint64_t voice, float pitch) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.pitch = pitch;
}

void SdlAudioBackend::Stop(std::uint64_t voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SdlAudioBackend::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    const double step = v.pitch / kRate;
    if (v.volume > 0)
      for (int i = 0; i < frames; ++i) out[i] += v.volume * v.tone.Sample(v.time + i * step);
    v.time += frames * step;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.time >= v.tone.duration(); });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int SdlAudioBackend::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}

}  // namespace furrow
