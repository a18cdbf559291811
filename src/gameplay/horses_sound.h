#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class AudioClip;
class AudioSource;
}  // namespace furrow

// An animal call at a fixed interval: first two seconds after the start, then every six.
// The calls stop for good once the component is disabled; they are scheduled only at start.
class HorsesSound : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<HorsesSound>& type);

  furrow::Ref<furrow::AudioSource> audioSource;
  furrow::AudioClip* animalClip = nullptr;

  void Start() override;
  void OnDisable() override;

 private:
  void PlaySound();

  bool reportedSilence_ = false;
};
