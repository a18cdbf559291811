/*
 * Turns the vehicle's speed and throttle into the pitch and volume of a looping sound. Awake looks
 * up both components once; each Update then takes a load from 0 to 1 from Load and blends linearly
 * between the idle and full settings.
 */
#include "vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

void EngineSound::Describe(TypeBuilder<EngineSound>& type) {
  type.Field("topSpeed", &EngineSound::topSpeed)
      .Field("idlePitch", &EngineSound::idlePitch)
      .Field("fullPitch", &EngineSound::fullPitch)
      .Field("idleVolume", &EngineSound::idleVolume)
      .Field("fullVolume", &EngineSound::fullVolume);
}

void EngineSound::Awake() {
  source_ = gameObject().GetComponent<AudioSource>();
  vehicle_ = gameObject().GetComponent<VehicleController>();
  if (!source_ || !vehicle_)
    Log::Error("EngineSound on " + gameObject().Path() +
               " needs an AudioSource and a VehicleController beside it; it stays silent");
}

float EngineSound::Load() const {
  if (!vehicle_) return 0;
  // Speed counts the same in reverse; a topSpeed of 0 or less drops the speed part instead of
  // dividing by it.
  float speed = topSpeed > 0 ? std::fabs(vehicle_->currentSpeed) / topSpeed : 0;
  float throttle = std::fabs(vehicle_->throttle);
  // At 25 km/h with topSpeed 50 and full throttle: 0.8 * 0.5 + 0.2 * 1 = 0.6.
  float load = 0.8f * speed + 0.2f * throttle;
  // std::clamp would let a NaN through to the source, so a load that is not finite counts as idle.
  return std::isfinite(load) ? std::clamp(load, 0.0f, 1.0f) : 0.0f;
}

void EngineSound::Update() {
  if (!source_) return;
  float load = Load();
  // Each change takes the mixer's lock: steps too small to hear are left out.
  const float pitch = idlePitch + (fullPitch - idlePitch) * load;
  // Compared with the source's own pitch, not last frame's, so slow changes add up until they
  // reach a step.
  if (std::fabs(pitch - source_->pitch()) >= kPitchStep) source_->SetPitch(pitch);
  const float volume = idleVolume + (fullVolume - idleVolume) * load;
  if (std::fabs(volume - source_->volume()) >= kVolumeStep) source_->SetVolume(volume);
}

}  // namespace furrow
