#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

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
