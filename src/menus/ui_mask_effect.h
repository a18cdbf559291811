#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Transform;
}

// Sweeps a sprite that sits behind a mask to and fro along one axis of its parent's local
// space, so that a shine passes across the masked area. Counts unscaled time: the sweep goes
// on while the game is paused.
class UIMaskEffect : public furrow::Behaviour {
 public:
  enum class AvailableAxis : int { X = 0, Y = 1, Z = 2 };

  static void Describe(furrow::TypeBuilder<UIMaskEffect>& type);

  bool playOnEnable = false;
  furrow::Ref<furrow::Transform> maskedSprite;
  AvailableAxis Axis = AvailableAxis::X;
  float positionDelta = 300;
  float speed = 200;   // local units per second
  float loopTime = 3;  // seconds on each half of the sweep
  // Computed whenever the component is enabled; scene values are not taken.
  furrow::Vector3 startPosition;
  furrow::Vector3 endPosition;

  void OnEnable() override;
  void OnDisable() override;

  // Starts a sweep; one already running keeps running beside it.
  void PlayEffect();
  void StopEffect();

 private:
  furrow::Routine Sweep();
  void MoveSprite(furrow::Vector3 target, float maxDelta);
};
