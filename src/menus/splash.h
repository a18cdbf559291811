#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Slider;
}

// The first screen: fills its bar in `waitTime` seconds of game time, then opens the main menu.
class Splash : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<Splash>& type);

  furrow::Ref<furrow::Slider> fillSlider;
  float waitTime = 30;

  void Update() override;
};
