#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace furrow {

template <class T>
class TypeBuilder;
class AudioSource;
class VehicleController;

// Makes the vehicle's engine loop sound like its engine: the loop's pitch and loudness rise
// with the speed and with the throttle held, from idle at a standstill to full revs at
// `topSpeed`. Sits beside the vehicle's VehicleController and the AudioSource playing the loop.
class EngineSound : public Behaviour {
 public:
  static void Describe(TypeBuilder<EngineSound>& type);

  float topSpeed = 50;  // km/h at which the engine is at full revs
  float idlePitch = 0.7f;
  float fullPitch = 1.9f;
  float idleVolume = 0.3f;
  float fullVolume = 0.8f;

  // The smallest changes passed on to the mixer: a playback rate step of 0.3 % is about five
  // cents, the least change of pitch an ear tells apart; the loudness step is as slight.
  static constexpr float kPitchStep = 0.003f;
  static constexpr float kVolumeStep = 0.003f;

  // How hard the engine works, 0 (idle) to 1 (full revs): mostly speed, partly throttle.
  float Load() const;

  void Awake() override;
  void Update() override;

 private:
  Ref<AudioSource> source_{"EngineSound.source"};
  Ref<VehicleController> vehicle_{"EngineSound.vehicle"};
};

}  // namespace furrow
