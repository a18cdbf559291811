/*
 * Opens SDL's default output device and passes its requests for sound to the mixer. Once the
 * device is unpaused, Callback runs on SDL's thread, alongside the rest of the game.
 */
#include "app/desktop/sdl_audio_backend.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace furrow {

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("desktop: no sound (") + SDL_GetError() + ")");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = rate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  // With no changes allowed, SDL converts to the hardware's format itself, and Mix gets the format
  // asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    Log::Warning(std::string("desktop: no sound (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ == 0) return;
  // Closed before the mixer goes: SDL's thread stops calling back first.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
  // SDL counts bytes and Mix counts samples: 1024 mono floats arrive as 4096 bytes.
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}

}  // namespace furrow
