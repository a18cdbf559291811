// The level fills in what a front end reads: the view, the vehicle the player drives and the
// "pause" action.
#include <gtest/gtest.h>

#include "engine/core/controlled_vehicle.h"
#include "engine/core/current_camera.h"
#include "engine/core/named_actions.h"
#include "game_manger_level_scene.h"

namespace level_test {
namespace {

using FrontEnd = LevelScene;

TEST_F(FrontEnd, TheLevelGivesItsViewItsVehicleAndItsPause) {
  StartPlaying();
  EXPECT_EQ(world.camera().Viewpoint(), Manager().vehicleCamera.Get());
  EXPECT_EQ(world.controlledVehicle().Get<furrow::VehicleController>(), &Driving());

  ASSERT_TRUE(world.actions().Run("pause"));
  EXPECT_TRUE(Active("/Canvas/PausePanel"));
  ASSERT_TRUE(world.actions().Run("pause"));  // a second press resumes
  EXPECT_FALSE(Active("/Canvas/PausePanel"));

  // At the level's end its camera takes the view and nothing is driven any more.
  LevelEndCamera().SetActive(true);
  world.RunFrame();
  EXPECT_EQ(world.camera().Viewpoint(), &LevelEndCamera());
  EXPECT_EQ(world.controlledVehicle().Get<furrow::VehicleController>(), nullptr);
}

}  // namespace
}  // namespace level_test
