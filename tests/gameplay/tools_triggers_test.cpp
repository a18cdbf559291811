/*
 * Checks what happens when a tractor or harvester enters and leaves the trigger zones of a field.
 * Each test jumps a vehicle into a zone or far away from it, runs one frame so that physics
 * reports the change, and then looks at animations, active flags, speed limit or log. Two pieces
 * of shared state steer the outcome: the tool recorded in AttachedToolsTractor and the
 * controller's setOffOnce flag, which marks the field work as ended. Tests set both by hand before
 * the move they should affect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "gameplay/harvester_blades_rotation.h"
#include "objective_test_scene.h"

using objective_test::ChainScene;

namespace {

// A field boundary, a speed-reducer zone, a field entry with its arrow, and a harvester
// parked far away.
const char* const kZones = R"(
  {"name": "Boundary", "tag": "PloughFieldBoundary", "position": [30, 0, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 10]}]},
  {"name": "Slow", "tag": "SpeedReducer", "position": [60, 0, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 10]}]},
  {"name": "Entry", "position": [90, 0, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 10]},
                  {"type": "PlayerChecker", "arrowOfTheField": "/Arrow"}]},
  {"name": "Arrow"},
  {"name": "Harvester", "position": [0, 0, 200], "components": [
    {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [3, 3, 5]},
    {"type": "Animation", "clips": [{"name": "Spin", "length": 1, "loop": true}]},
    {"type": "HarvesterBladesRotation", "animationObject": "/Harvester", "animationName": "Spin",
     "particlesParent": "/Harvester/Particles"}],
   "children": [{"name": "Particles", "active": false}]})";

class FieldTriggers : public ::testing::Test {
 protected:
  // The zones are 10 wide and centred at x = 30, 60 and 90, so they cover 25 to 35, 55 to 65 and
  // 85 to 95, and a vehicle placed in the middle of one touches no other.
  FieldTriggers() : scene_("", kZones) {}

  // The tractor is its own animationObject in the scene text. Its clips have length 0.5 and a
  // frame advances 0.02, so a clip started during Move is still playing when the test looks.
  furrow::Animation& Hitch() { return *scene_.Tractor().GetComponent<furrow::Animation>(); }
  furrow::Animation& Blades() {
    return *scene_.Object("/Harvester").GetComponent<furrow::Animation>();
  }
  // Unlike ChainScene::DriveInto this moves any object, which lets the harvester use the same
  // zones.
  void Move(const std::string& object, const std::string& to) {
    scene_.Object(object).transform().SetPosition(scene_.Object(to).transform().position());
    scene_.world().RunFrame();
  }
  // x = -300 is clear of the zones, the lowest of which begins at x = 25.
  void MoveAway(const std::string& object) {
    scene_.Object(object).transform().SetPosition({-300, 0, 0});
    scene_.world().RunFrame();
  }
  // Shows the tool and records it, two separate things: the triggers go by the recorded pointer.
  // The tool's Work child stays inactive, so a test can see it being switched on.
  void RecordPlougher() {
    scene_.Object("/Tractor/Plougher").SetActive(true);
    scene_.Tools().currentlyAttachedTool = &scene_.Object("/Tractor/Plougher");
  }

  // GoogleTest makes a new fixture for each test, so flags and positions changed in one do not
  // carry over to the next.
  ChainScene scene_;
};

TEST_F(FieldTriggers, EnteringLowersTheRecordedToolAndLeavingRaisesIt) {
  RecordPlougher();
  Move("/Tractor", "/Boundary");
  EXPECT_TRUE(Hitch().IsPlaying("PloughDown"));
  EXPECT_TRUE(scene_.Active("/Tractor/Plougher/Work"));
  MoveAway("/Tractor");
  EXPECT_TRUE(Hitch().IsPlaying("PloughUp"));
  EXPECT_FALSE(scene_.Active("/Tractor/Plougher/Work"));
}

TEST_F(FieldTriggers, WithoutARecordedToolOnlyTheHitchMoves) {
  scene_.Object("/Tractor/Trolley").SetActive(true);
  Move("/Tractor", "/Boundary");
  EXPECT_TRUE(Hitch().IsPlaying("PloughDown"));
  // These five are the tools with a Work child; asking for one under the trolley or a load would
  // throw.
  for (const char* tool : {"Plainer", "SeedSpreader", "Plougher", "Sprayer", "WaterSprinkler"})
    EXPECT_FALSE(scene_.Active(std::string("/Tractor/") + tool + "/Work")) << tool;
}

TEST_F(FieldTriggers, AfterTheFieldWorkEndedTheToolStaysUpButLeavingStillRaisesIt) {
  RecordPlougher();
  scene_.Controller().setOffOnce = true;
  Move("/Tractor", "/Boundary");
  EXPECT_FALSE(Hitch().IsPlaying("PloughDown"));
  EXPECT_FALSE(scene_.Active("/Tractor/Plougher/Work"));
  // Entering left the working part off, so it is switched on by hand; otherwise the check after
  // leaving would pass without anything having been done.
  scene_.Object("/Tractor/Plougher/Work").SetActive(true);
  MoveAway("/Tractor");
  EXPECT_TRUE(Hitch().IsPlaying("PloughUp"));
  EXPECT_FALSE(scene_.Active("/Tractor/Plougher/Work"));
}

// The tractor works its field also in a scene without a level controller, such as a test
// field: nothing says the work has ended.
TEST_F(FieldTriggers, WithoutALevelControllerEnteringStillLowersTheToolAndSaysWhy) {
  RecordPlougher();
  // Clears the registration while the GameManager object itself stays in the scene, so the lookup
  // through `instance` is what comes up empty.
  GameManger::instance.Reset();
  // Has to exist before the move, since the error is logged while the enter is handled.
  furrow::ScopedLogCapture log;
  Move("/Tractor", "/Boundary");
  EXPECT_TRUE(Hitch().IsPlaying("PloughDown"));
  EXPECT_TRUE(scene_.Active("/Tractor/Plougher/Work"));
  EXPECT_TRUE(log->ContainsError("no GameManger registered"));
}

TEST_F(FieldTriggers, TheBladesTurnInsideTheFieldUntilTheFieldWorkEnded) {
  Move("/Harvester", "/Boundary");
  EXPECT_TRUE(Blades().IsPlaying("Spin"));
  EXPECT_TRUE(scene_.Active("/Harvester/Particles"));
  MoveAway("/Harvester");
  // The Spin clip loops and would not end by itself, so this shows that leaving stopped it.
  EXPECT_FALSE(Blades().isPlaying());
  EXPECT_FALSE(scene_.Active("/Harvester/Particles"));

  // For the blades this flag blocks both entering and leaving, whereas for the tractor's tool it
  // blocks only the lowering.
  scene_.Controller().setOffOnce = true;
  Move("/Harvester", "/Boundary");
  EXPECT_FALSE(Blades().isPlaying());
  EXPECT_FALSE(scene_.Active("/Harvester/Particles"));
  // Leaving is gated too: blades started by hand keep going.
  Blades().Play("Spin");
  scene_.Object("/Harvester/Particles").SetActive(true);
  MoveAway("/Harvester");
  EXPECT_TRUE(Blades().IsPlaying("Spin"));
  EXPECT_TRUE(scene_.Active("/Harvester/Particles"));
}

TEST_F(FieldTriggers, ASpeedReducerSetsTwentyAndLeavingKeepsIt) {
  // Starts above 20 so that the limit visibly drops, and so that a restore on leaving would show
  // up as 50.
  scene_.Driving().maxSpeed = 50;
  Move("/Tractor", "/Slow");
  EXPECT_EQ(scene_.Driving().maxSpeed, 20);
  MoveAway("/Tractor");
  EXPECT_EQ(scene_.Driving().maxSpeed, 20);
}

// Both vehicles have a body and a collider, but in the scene text only the tractor is tagged
// "Player". The harvester is moved out before the tractor goes in, so the two never share the
// entry.
TEST_F(FieldTriggers, TheFieldArrowHidesWhileThePlayerIsInsideTheEntry) {
  Move("/Harvester", "/Entry");
  EXPECT_TRUE(scene_.Active("/Arrow")) << "only the player's vehicle counts";
  MoveAway("/Harvester");
  Move("/Tractor", "/Entry");
  EXPECT_FALSE(scene_.Active("/Arrow"));
  MoveAway("/Tractor");
  EXPECT_TRUE(scene_.Active("/Arrow"));
}

TEST_F(FieldTriggers, OnlyTheFirstLiveComponentIsRegistered) {
  EXPECT_EQ(AttachedToolsTractor::instance.Get(), &scene_.Tools());
  EXPECT_EQ(HarvesterBladesRotation::instance.Get(),
            scene_.Object("/Harvester").GetComponent<HarvesterBladesRotation>());
  // Added while the tractor's component is alive, so it must not take over the registration.
  auto& second = scene_.world().CreateObject("Second").AddComponent<AttachedToolsTractor>();
  EXPECT_EQ(AttachedToolsTractor::instance.Get(), &scene_.Tools());
  // The frame after this call lets the destruction go through and frees the registration. The next
  // component added then takes it, although `second` has been alive longer: an earlier one that
  // was turned down is not moved up.
  furrow::Destroy(scene_.Tractor());
  scene_.world().RunFrame();
  auto& third = scene_.world().CreateObject("Third").AddComponent<AttachedToolsTractor>();
  EXPECT_EQ(AttachedToolsTractor::instance.Get(), &third);
  EXPECT_NE(&second, &third);
}

TEST_F(FieldTriggers, ARecordedToolWithoutAWorkingPartIsLogged) {
  // The trolley has no children, so there is no Work part to switch. The hitch is still expected
  // to move, which shows that the missing part does not cut the enter short.
  scene_.Tools().currentlyAttachedTool = &scene_.Object("/Tractor/Trolley");
  furrow::ScopedLogCapture log;
  Move("/Tractor", "/Boundary");
  EXPECT_TRUE(Hitch().IsPlaying("PloughDown"));
  EXPECT_TRUE(log->ContainsError("has no working part"));
}

}  // namespace
