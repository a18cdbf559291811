#pragma once

#include <cstdint>

#include "app/frontend/sound_mixer.h"

namespace furrow {

// The desktop's sound: the mixer played through SDL's audio device, whose thread pulls the
// mix. Without a device (no sound card, SDL's audio refused) the game goes on silent.
class SdlAudioBackend : public SoundMixer {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
};

}  // namespace furrow
