/*
 * Plays one level from scene load to reward and checks what the player would see at each stage.
 * The fixture holds a world on a fixed clock and an autopilot, and RunUntil joins them: it ticks
 * the autopilot, runs one frame and repeats until a condition holds or game time runs out.
 * ConfirmObjective and the driving steps build on that loop. The prefs are stored in the
 * constructor, before the test body loads the scene, and each objective is confirmed before the
 * drive it asks for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/game_manger.h"
#include "progress/preffs_manager.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"

namespace {

// Plays the first level of the real content as a player would: only the okay button and the
// vehicle's inputs (through the autopilot) are touched.
class Level01 : public ::testing::Test {
 protected:
  // Cash starts at 40 rather than 0 so that the final 140 shows the 100 coins were added to the
  // old sum and did not replace it. The level index goes from 0 to 1 in the same way.
  Level01() : world_(furrow::WorldOptions{FURROW_CONTENT_DIR}) {
    world_.SetClock(std::make_unique<furrow::FixedClock>(0.02));
    world_.prefs().SetInt(PreffsManager::levelNumberCottonMode, 0);
    world_.prefs().SetInt(PreffsManager::tractorNumber, 0);
    world_.prefs().SetInt(PreffsManager::totalCash, 40);
  }

  // Throws on an unknown path, so the test fails with that path in the message instead of
  // dereferencing null.
  furrow::GameObject& Object(const std::string& path) {
    furrow::GameObject* object = world_.Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }

  // Runs frames, steering with the autopilot, until `done` or `seconds` of game time passed.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = furrow::Time::time() + seconds;
    while (furrow::Time::time() < end) {
      if (done()) return true;
      autopilot_.Tick();
      world_.RunFrame();
    }
    // The loop tests `done` before each frame, so this last call catches a condition that came
    // true in the final frame.
    return done();
  }
  // Waits for the objective panel, presses okay as soon as it can be pressed and returns the
  // objective it showed.
  std::string ConfirmObjective() {
    auto& okay = *Object("/Canvas/ObjectivePanel/OkayButton").GetComponent<furrow::Button>();
    EXPECT_TRUE(
        RunUntil([&] { return Active("/Canvas/ObjectivePanel") && okay.IsClickable(); }, 10));
    world_.RunFor(0.5);  // let the text finish typing
    std::string text =
        Object("/Canvas/ObjectivePanel/ObjectiveText").GetComponent<furrow::Text>()->text;
    // The text was copied before this click, so whatever okay does to the panel cannot change the
    // result.
    EXPECT_TRUE(okay.Click());
    return text;
  }
  // Needs a RunUntil after it, because the autopilot is ticked there and nowhere else.
  void DriveTo(furrow::Vector3 target) { autopilot_.DriveTo(target, 3); }

  // Declared before the autopilot so that it is destroyed after it, while the autopilot may still
  // refer to a vehicle of this world.
  furrow::World world_;
  furrow::Autopilot autopilot_;
};

TEST_F(Level01, FitThePloughPloughTheFieldAndCollectTheCoins) {
  ASSERT_TRUE(world_.scenes().LoadNow("GamePlay"));
  world_.RunFrame();
  ASSERT_TRUE(GameManger::instance);
  furrow::GameObject& tractor = *GameManger::instance->currentPlayer;
  autopilot_.SetVehicle(tractor.GetComponent<furrow::VehicleController>());
  const std::string level = "/Levels/Level01";

  EXPECT_EQ(ConfirmObjective(), "Drive to the tool shed to fit the plough.");
  DriveTo(Object(level + "/Step1").transform().position());
  ASSERT_TRUE(RunUntil([&] { return !Active(level + "/Step1"); }, 30));
  // ConfirmObjective also ticks the autopilot through RunUntil, so the old target has to be
  // dropped before waiting for the panel.
  autopilot_.Stop();
  EXPECT_TRUE(Active("/" + tractor.name() + "/Plougher"));
  EXPECT_FALSE(Active(level + "/ToolShed/PloughOnDisplay"));

  EXPECT_EQ(
      ConfirmObjective(),
      "Plough the field: drive inside the fence with the plough down until the bar reaches its "
      "mark.");
  EXPECT_TRUE(Active(level + "/Step2/FieldArrow"));
  // Up and down the field in lanes a plough's width apart, turning outside the fence, until
  // the field work ends.
  std::vector<furrow::Vector3> path;
  for (int lane = 0; lane < 4; ++lane) {
    const float x = 21 + 6.0f * lane;
    const bool north = lane % 2 == 0;
    // Lane 0 runs north at x = 21 through z = 48, 56, ... 96; lane 1 runs south at x = 27 through
    // z = 100, 92, ... 52. The extra point after each lane lies halfway to the next one, at z =
    // 108 or 40.
    for (float z = 48; z <= 100; z += 8) path.push_back({x, 0, north ? z : 148 - z});
    path.push_back({x + 3, 0, north ? 108.0f : 40.0f});
  }
  bool arrowHidden = false;
  bool ended = false;
  for (int lap = 0; lap < 2 && !ended; ++lap) {
    for (const furrow::Vector3& point : path) {
      DriveTo(point);
      // The result is ignored on purpose: a point not reached within 20 s is given up and the next
      // one becomes the target.
      RunUntil(
          [&] {
            // Latched, because the turns lie outside the fence and the arrow may be showing again
            // by the time the drive ends.
            arrowHidden = arrowHidden || !Active(level + "/Step2/FieldArrow");
            return GameManger::instance->isCalledOnce ||
                   autopilot_.status() == furrow::Autopilot::Status::Arrived;
          },
          20);
      ended = GameManger::instance->isCalledOnce;
      if (ended) break;
    }
  }
  ASSERT_TRUE(ended) << "the field work did not end";
  EXPECT_TRUE(arrowHidden) << "the field arrow hides inside the field";
  EXPECT_TRUE(GameManger::instance->setOffOnce);
  EXPECT_EQ(tractor.GetComponent<furrow::VehicleController>()->maxSpeed, 0);

  ASSERT_TRUE(RunUntil([&] { return Active("/Canvas/CompletePanel"); }, 10));
  EXPECT_EQ(Object("/Canvas/CompletePanel/CoinsText").GetComponent<furrow::Text>()->text, "100");
  EXPECT_EQ(world_.prefs().GetInt(PreffsManager::totalCash), 140);
  EXPECT_EQ(world_.prefs().GetInt(PreffsManager::levelNumberCottonMode), 1);
}

}  // namespace
