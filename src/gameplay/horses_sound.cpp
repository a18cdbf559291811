#include "gameplay/horses_sound.h"

#include "engine/audio_source.h"

void HorsesSound::Describe(furrow::TypeBuilder<HorsesSound>& type) {
  type.Field("audioSource", &HorsesSound::audioSource)
      .Field("animalClip", &HorsesSound::animalClip)
      .Method("PlaySound", &HorsesSound::PlaySound);
}

void HorsesSound::Start() { InvokeRepeating("PlaySound", 2, 6); }

// Delayed calls go on while a behaviour is disabled, so they are cancelled here.
void HorsesSound::OnDisable() { CancelInvoke("PlaySound"); }

void HorsesSound::PlaySound() { audioSource->PlayOneShot(animalClip); }
