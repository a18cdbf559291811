/*
 * Checks what enabling a level does: it applies its sky, particles and light colour, starts the
 * first step and then writes its field target to the manager. The scene is put together from JSON
 * text with the level and the step inactive, so neither runs until Start activates the level. A
 * probe on the step records the target at the moment the step is enabled, which exposes the order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/visual/light.h"
#include "engine/visual/render_settings.h"
#include "objective_test_scene.h"

using objective_test::ChainScene;

namespace {

// Sits on the first step and notes the field target its enable handling sees.
class TargetProbe : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<TargetProbe>&) {}
  void OnEnable() override { seen = GameManger::instance->maxValueofPloughToReach; }
  // Differs from the 1 the test expects, so a probe that was never enabled makes it fail.
  float seen = -1;
};
// Registers the type during static initialisation, before a scene's JSON names it; the reference
// exists for the side effect of that call.
const furrow::TypeInfo& registration = furrow::RegisterType<TargetProbe>("LevelTargetProbe");

// Returns two sibling objects, the level and the light, joined by a comma to go into a larger
// list. Extra fields bring their own leading comma, because a comma with nothing after it would
// break the JSON.
std::string Level(const std::string& controllerFields) {
  return R"({"name": "Level01", "active": false, "components": [{"type": "LevelController",
             "fieldFillValueForThisLevel": 0.8)" +
         (controllerFields.empty() ? "" : ", " + controllerFields) + R"(}],
           "children": [{"name": "Particles", "active": false}]},
          {"name": "Sun", "components": [{"type": "Light", "color": [1, 1, 1]}]})";
}

std::string FirstStep() {
  return R"({"name": "Step1", "active": false, "components": [
      {"type": "LevelTargetProbe"},
      {"type": "ObjectiveController", "objectiveofThisLevel": "Go", "neededAtStart": true,
       "needPlougher": true}]})";
}

class LevelEnvironment : public ::testing::Test {
 protected:
  // Sets a known sky once the scene is built, so a level without its own can be seen to leave it
  // alone.
  void Make(const std::string& controllerFields) {
    scene_ = std::make_unique<ChainScene>(FirstStep(), Level(controllerFields));
    world().renderSettings().SetSkybox(furrow::Assets::GetMaterial("SceneSky"));
  }
  furrow::World& world() { return scene_->world(); }
  void Start() {
    scene_->Object("/Level01").SetActive(true);
    world().RunFrame();
  }
  furrow::Light& Sun() { return *scene_->Object("/Sun").GetComponent<furrow::Light>(); }

  std::unique_ptr<ChainScene> scene_;
};

TEST_F(LevelEnvironment, SetsItsLookThenStartsTheFirstStepThenWritesTheTarget) {
  Make(R"("skyboxForThisLevel": "DuskSky", "directionalLight": "/Sun",
          "colorOfThisEnv": [1, 0.5, 0.25, 1], "particlesForThisLevel": "/Level01/Particles",
          "objectives": ["/Level/Step1"])");
  Start();
  EXPECT_EQ(world().renderSettings().skybox()->name(), "DuskSky");
  EXPECT_TRUE(scene_->Active("/Level01/Particles"));
  EXPECT_EQ(Sun().color, (furrow::Color{1, 0.5f, 0.25f, 1}));
  EXPECT_TRUE(scene_->Active("/Level/Step1"));
  EXPECT_TRUE(scene_->Active("/Canvas/ObjectivePanel"));
  EXPECT_TRUE(scene_->Active("/Tractor/Plougher"));
  EXPECT_FLOAT_EQ(scene_->Object("/Level/Step1").GetComponent<TargetProbe>()->seen, 1)
      << "the step starts before the level's target is written";
  EXPECT_FLOAT_EQ(scene_->Controller().maxValueofPloughToReach, 0.8f);
}

TEST_F(LevelEnvironment, MissingSkyParticlesAndLightKeepTheSceneDefaults) {
  Make(R"("colorOfThisEnv": [0, 0, 1, 1], "objectives": ["/Level/Step1"])");
  Start();
  EXPECT_EQ(world().renderSettings().skybox()->name(), "SceneSky");
  EXPECT_FALSE(scene_->Active("/Level01/Particles"));
  // The level gives a colour but names no light, so the blue goes nowhere and the sun stays white.
  EXPECT_EQ(Sun().color, (furrow::Color{1, 1, 1, 1}));
  EXPECT_TRUE(scene_->Active("/Level/Step1"));
}

TEST_F(LevelEnvironment, NoStepsIsLoggedAndTheTargetIsStillSet) {
  Make(R"("objectives": [])");
  furrow::ScopedLogCapture log;
  Start();
  EXPECT_TRUE(log->ContainsError("objectives has no first step"));
  EXPECT_FALSE(scene_->Active("/Level/Step1"));
  EXPECT_FLOAT_EQ(scene_->Controller().maxValueofPloughToReach, 0.8f);
}

}  // namespace
