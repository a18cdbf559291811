#include "gameplay/horses_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

void HorsesSound::Describe(furrow::TypeBuilder<HorsesSound>& type) {
  type.Field("audioSource", &HorsesSound::audioSource)
      .Field("animalClip", &HorsesSound::animalClip)
      .Method("PlaySound", &HorsesSound::PlaySound);
}

void HorsesSound::Start() { InvokeRepeating("PlaySound", 2, 6); }

// Delayed calls go on while a behaviour is disabled, so they are cancelled here.
void HorsesSound::OnDisable() { CancelInvoke("PlaySound"); }

void HorsesSound::PlaySound() {
  const char* why = !audioSource  ? "audioSource is not set"
                    : !animalClip ? "animalClip is not set"
                    : !audioSource->isActiveAndEnabled()
                        ? "its audio source is disabled or inactive"
                        : nullptr;
  if (!why) {
    audioSource->PlayOneShot(animalClip);
    return;
  }
  // Said once: the call comes back every six seconds.
  if (!reportedSilence_)
    furrow::Log::Error("HorsesSound on " + gameObject().Path() + ": " + why +
                       "; the calls are not played");
  reportedSilence_ = true;
}
