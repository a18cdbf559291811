/*
 * Applies a level's look, opens its first objective and hands its field target to GameManger, in
 * one pass at start. The steps don't depend on each other: an unset skybox, particle object or
 * light is skipped silently, while a missing first objective or GameManger is logged.
 */
#include "gameplay/level_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/visual/light.h"
#include "engine/visual/render_settings.h"
#include "gameplay/game_manger.h"

void LevelController::Describe(furrow::TypeBuilder<LevelController>& type) {
  type.Field("skyboxForThisLevel", &LevelController::skyboxForThisLevel)
      .Field("directionalLight", &LevelController::directionalLight)
      .Field("colorOfThisEnv", &LevelController::colorOfThisEnv)
      .Field("particlesForThisLevel", &LevelController::particlesForThisLevel)
      .Field("objectives", &LevelController::objectives)
      .Field("fieldFillValueForThisLevel", &LevelController::fieldFillValueForThisLevel);
}

// Only the first entry of objectives is activated here. The empty() test must stay ahead of
// front(), which is undefined on an empty vector.
void LevelController::Start() {
  // Without a skybox of its own, the level keeps the one already in the render settings.
  if (skyboxForThisLevel) world().renderSettings().SetSkybox(skyboxForThisLevel);
  if (particlesForThisLevel) particlesForThisLevel->SetActive(true);
  if (directionalLight) directionalLight->color = colorOfThisEnv;

  // The first step's panel and start-up tools come before the field target is written.
  if (objectives.empty() || !objectives.front())
    furrow::Log::Error("LevelController on " + gameObject().Path() +
                       ": objectives has no first step; the level cannot be played");
  else
    objectives.front()->SetActive(true);

  if (GameManger::instance)
    GameManger::instance->maxValueofPloughToReach = fieldFillValueForThisLevel;
  else
    furrow::Log::Error("LevelController on " + gameObject().Path() +
                       ": no GameManger registered; the field target is not set");
}
