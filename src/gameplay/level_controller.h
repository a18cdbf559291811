#pragma once

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class GameObject;
class Light;
}  // namespace furrow

// On each level object: sets the level's sky, light and particles, starts its objective
// chain and sets the ploughing bar's target. Runs in Start, after the level scene's
// controller has spawned the vehicle.
class LevelController : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<LevelController>& type);

  furrow::Material* skyboxForThisLevel = nullptr;
  furrow::Ref<furrow::Light> directionalLight;
  furrow::Color colorOfThisEnv;
  furrow::Ref<furrow::GameObject> particlesForThisLevel;
  std::vector<furrow::Ref<furrow::GameObject>> objectives;
  float fieldFillValueForThisLevel = 0;

  void Start() override;
};
