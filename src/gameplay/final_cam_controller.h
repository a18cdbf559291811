#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class GameObject;
}  // namespace furrow

// The level-end camera, the disabled first child of every vehicle: when enabled it circles
// the vehicle for three seconds, fades and opens the complete panel.
class FinalCamController : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<FinalCamController>& type);

  furrow::Ref<furrow::GameObject> player;
  furrow::Ref<furrow::GameObject> particleSystem;

  // Holds the view while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Turns about the vehicle at 10 degrees a second, looking at it.
  void Update() override;

  void winpanel();
  void ShowCompletePanel();
};
