#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// On a group of fence pieces (box colliders side by side, its origin inside the pen): hangs an
// open gate on each opening the pieces leave along one line, swung outwards. The gates are
// looks only, worked out from the colliders when the group starts, so they follow the fences
// wherever a level puts them.
class FenceGates : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<FenceGates>& type);

  // Openings narrower than this are gaps, not gateways; wider ones are left open.
  static constexpr float kNarrowest = 2.0f;
  static constexpr float kWidest = 16.0f;
  // A leaf is at most this long, whatever the opening.
  static constexpr float kLongestLeaf = 3.0f;

  void Start() override;
};
