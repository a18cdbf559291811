/*
 * Drives a step of the objective chain through a simulated scene and checks what vehicle, screen
 * and objects look like at chosen moments. The ObjectiveChain and OrdinaryStepTimeline tests
 * enable a step, mostly drive the vehicle into it and advance the clock from the time DriveInto
 * returns. The CheckForNextObjective tests call that method directly, so they see the branch taken
 * without the trigger, fade and waits before it. Objects start out of the state that is expected
 * later, so that a passing check shows a change. Times are probed a little beside the due moment,
 * because frames need not land on it exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "objective_test_scene.h"
#include "vehicle/on_screen_pedal.h"

using objective_test::ChainScene;
using objective_test::Step;

namespace {

// Both times are in seconds. animationTime runs from the trigger to the step's end, timeToWait
// from that end to the next step.
struct TimelineCase {
  float animationTime;
  float timeToWait;
};

class OrdinaryStepTimeline : public ::testing::TestWithParam<TimelineCase> {};

// Brake and fade at the trigger, the step's end after animationTime, the freeze at 1.5 and the
// next step after animationTime + timeToWait, whichever order the last three come in.
TEST_P(OrdinaryStepTimeline, RunsEachPhaseAtItsTime) {
  const TimelineCase c = GetParam();
  // The null beside /Prop in objectToDisable checks that an empty entry does not keep the rest
  // from being disabled. The times are pasted into the JSON as text, 0.5 becoming 0.500000.
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("needPlougher": true, "nextObjective": "/Level/Step2",
              "afterTriggerTransformPoint": "/Level/Place", "objectToDisable": ["/Prop", null],
              "animationTime": )" +
                            std::to_string(c.animationTime) + R"(, "timeToWait": )" +
                            std::to_string(c.timeToWait)) +
                       "," + Step("Step2", "[40, 0, 0]", R"("objectiveofThisLevel": "Plough")") +
                       R"(, {"name": "Place", "position": [20, 0, 5], "rotation": [0, 90, 0]})",
                   R"({"name": "Prop"})");
  scene.Object("/Level/Step1").SetActive(true);
  // The trigger drops maxSpeed to 0, and this 50 is what it has to read again once the next step
  // has started.
  scene.Driving().maxSpeed = 50;

  const float t0 = scene.DriveInto("/Level/Step1");
  EXPECT_FLOAT_EQ(scene.Body().drag, 10);
  EXPECT_EQ(scene.Driving().maxSpeed, 0);
  EXPECT_FALSE(scene.Driving().canControl);
  EXPECT_TRUE(scene.Active("/Canvas/Fader"));
  EXPECT_EQ(scene.Object("/Canvas/Fader").GetComponent<furrow::Animation>()->currentClip(), "Fade");

  const float end = t0 + c.animationTime;
  const float next = end + c.timeToWait;
  const float freeze = t0 + 1.5f;
  // Probing runs 0.3 s past the later of the next step and the freeze. With times 0.5 and 0.3 the
  // next step is due at 0.8 but the freeze at 1.5, so the loop goes on to about 1.8 to see the
  // freeze as well.
  const float last = std::max(next, freeze) + 0.3f;
  for (float probe = t0 + 0.1f; probe < last; probe += 0.1f) {
    scene.RunUntil(probe);
    // The clock is read back instead of using probe, since a frame may end somewhat after the time
    // asked for.
    const float t = scene.Now();
    SCOPED_TRACE("t - t0 = " + std::to_string(t - t0));
    // Around the end there is a gap of 0.01 s on either side in which neither flag is set and
    // nothing is checked. A probe near t0 + 1 with animationTime 1 falls there, where rounding
    // would decide the outcome.
    const bool ended = t >= end + 0.01f;
    const bool started = t < end - 0.01f;
    if (started || ended) {
      EXPECT_EQ(scene.Active("/Level/Step1"), !ended);
      EXPECT_EQ(scene.Active("/Tractor/Plougher"), ended);
      EXPECT_EQ(scene.Active("/Prop"), !ended);
      EXPECT_EQ(scene.Active("/Canvas/Fader"), !ended);
    }
    // These checks also hold Step1 to its timer: it was disabled at its end, yet the wait it began
    // still has to run out and open Step2.
    if (t >= next + 0.01f) {
      EXPECT_TRUE(scene.Active("/Level/Step2"));
      EXPECT_TRUE(scene.Active("/Canvas/ObjectivePanel"));
      EXPECT_EQ(scene.Driving().maxSpeed, 50);
      EXPECT_FLOAT_EQ(scene.Body().drag, 0.05f);
      EXPECT_TRUE(scene.Driving().canControl);
      EXPECT_EQ(scene.Tractor().transform().position(), (furrow::Vector3{20, 0, 5}));
    } else if (t < next - 0.01f) {
      EXPECT_FALSE(scene.Active("/Level/Step2"));
    }
    // Frozen from 1.5 s until the release; a release before 1.5 s is frozen again after it,
    // and then only the next panel's okay thaws the vehicle.
    const bool nearEdge = std::abs(t - freeze) < 0.01f || std::abs(t - next) < 0.01f;
    if (!nearEdge) {
      // With times 1 and 2 the next step comes at 3, so the vehicle is frozen from 1.5 to 3. With
      // 0.5 and 0.3 it comes at 0.8, before the freeze, so next <= freeze holds and the vehicle
      // stays frozen from 1.5 to the last probe.
      EXPECT_EQ(scene.Body().isKinematic, t >= freeze && (next <= freeze || t < next));
    }
  }
  EXPECT_EQ(scene.Tools().currentlyAttachedTool.Get(), &scene.Object("/Tractor/Plougher"));
}

// The cases put the three moments in different orders after the trigger: end 1, freeze 1.5, next
// 3; then freeze 1.5, end 2, next 3; then end 0.5, next 0.8, freeze 1.5.
INSTANTIATE_TEST_SUITE_P(Times, OrdinaryStepTimeline,
                         ::testing::Values(TimelineCase{1, 2}, TimelineCase{2, 1},
                                           TimelineCase{0.5f, 0.3f}),
                         [](const auto& info) {
                           // Test names may not contain a dot, so seconds are written as whole
                           // tenths: 0.5 and 0.3 give Animation5Wait3Tenths.
                           auto tenths = [](float s) {
                             return std::to_string(std::lround(s * 10));
                           };
                           return "Animation" + tenths(info.param.animationTime) + "Wait" +
                                  tenths(info.param.timeToWait) + "Tenths";
                         });

TEST(ObjectiveChain, OnlyThePlayersVehicleTriggersAStep) {
  // The cart has a body and a collider and stands at the step's own position, so a missing
  // reaction is not due to distance.
  ChainScene scene(Step("Step1", "[0, 0, 0]", ""),
                   R"({"name": "Cart", "position": [0, 0, 0], "components": [{"type": "Rigidbody"},
                      {"type": "BoxCollider", "size": [1, 1, 1]}]})");
  scene.Object("/Level/Step1").SetActive(true);
  scene.world().RunFor(0.1);
  EXPECT_FALSE(scene.Active("/Canvas/Fader"));
  EXPECT_TRUE(scene.Driving().canControl);
}

// The vehicle stops at the step and does not drive off by itself afterwards: a pedal held on
// the way in is let go.
TEST(ObjectiveChain, AHeldPedalIsLetGoAtTheStep) {
  ChainScene scene(Step("Step1", "[0, 0, 0]", ""),
                   R"({"name": "Pedal", "components": [{"type": "OnScreenPedal"}]})");
  furrow::OnScreenPedal& pedal = *scene.Object("/Pedal").GetComponent<furrow::OnScreenPedal>();
  // Makes sure the shared instance is the pedal pressed below; with another one registered, the
  // last check would look at the wrong pedal.
  ASSERT_EQ(furrow::OnScreenPedal::instance.Get(), &pedal);
  scene.Object("/Level/Step1").SetActive(true);
  pedal.Press();
  scene.DriveInto("/Level/Step1");
  EXPECT_FALSE(pedal.pressed);
}

TEST(ObjectiveChain, ASecondEntryBeforeTheEndRepeatsTheHandling) {
  // No animationTime is given, and the end is expected within 1.1 s of the trigger. The wait of 5
  // s keeps the move to a next step out of the time looked at.
  ChainScene scene(Step("Step1", "[0, 0, 0]", R"("objectToDisable": ["/Prop"], "timeToWait": 5)"),
                   R"({"name": "Prop"})");
  scene.Object("/Level/Step1").SetActive(true);
  const float t0 = scene.DriveInto("/Level/Step1");
  scene.DriveAway();
  scene.RunUntil(t0 + 0.4f);
  // A value other than 0 is set before driving in again, so the 0 read afterwards can only come
  // from the second entry.
  scene.Driving().maxSpeed = 30;
  const float t1 = scene.DriveInto("/Level/Step1");
  EXPECT_EQ(scene.Driving().maxSpeed, 0);

  scene.RunUntil(t0 + 1.1f);
  EXPECT_FALSE(scene.Active("/Level/Step1"));
  EXPECT_FALSE(scene.Active("/Prop"));
  // The first end has already disabled the prop. Enabling it again makes the second end visible,
  // which fires from its own timer although the step itself is inactive by then.
  scene.Object("/Prop").SetActive(true);
  scene.RunUntil(t1 + 1.1f);
  EXPECT_FALSE(scene.Active("/Prop")) << "the second step end disables the objects again";
}

TEST(ObjectiveChain, WithoutALevelControllerOnlyTheLastStepUnloads) {
  ChainScene scene(Step("Step1", "[0, 0, 0]", R"("isLastObjective": true)"));
  // A carried load is needed for the unloading to show, as it is the one effect expected to remain
  // without the controller.
  scene.Tools().goats->SetActive(true);
  scene.Object("/GameManager").SetActive(false);
  furrow::Destroy(scene.Object("/GameManager"));
  scene.world().RunFrame();
  // Stops here if the controller is still registered, because everything below would then follow
  // the ordinary path.
  ASSERT_FALSE(GameManger::instance);

  scene.Object("/Level/Step1").SetActive(true);
  const float t0 = scene.DriveInto("/Level/Step1");
  EXPECT_TRUE(scene.Driving().canControl);
  EXPECT_FALSE(scene.Active("/Canvas/ObjectivePanel"));
  scene.RunUntil(t0 + 1.1f);
  EXPECT_FALSE(scene.Active("/Tractor/Goats"));
  // Two seconds are past both the usual end at 1 s and the freeze at 1.5 s, so an active step and
  // a free body show that neither was scheduled.
  scene.RunUntil(t0 + 2);
  EXPECT_TRUE(scene.Active("/Level/Step1"));
  EXPECT_FALSE(scene.Body().isKinematic);
}

// The four ways a step goes on, by whether it has a next step and a cut-scene.
TEST(CheckForNextObjective, WithoutNextOrCutSceneEnablesTheLevelEndCamera) {
  ChainScene scene(Step("Step1", "[0, 0, 0]", ""));
  scene.Step("Step1").CheckForNextObjective();
  EXPECT_TRUE(scene.Active("/Tractor/LevelEndCam"));
  EXPECT_FALSE(scene.Active("/Canvas/CompletePanel"));
}

// The level-end camera is the vehicle's first child, be it its only one; a vehicle without
// children has none, which is logged.
TEST(CheckForNextObjective, TheLevelEndCameraIsTheVehiclesFirstChildEvenAlone) {
  for (const bool withCamera : {true, false}) {
    SCOPED_TRACE(withCamera ? "a camera alone" : "no child");
    ChainScene scene(Step("Step1", "[0, 0, 0]", ""),
                     withCamera
                         ? R"({"name": "Cart", "children": [{"name": "Cam", "active": false}]})"
                         : R"({"name": "Cart"})");
    // The vehicle is looked up through the controller's currentPlayer, so pointing that at the
    // cart replaces the tractor and its children for this call.
    scene.Controller().currentPlayer = &scene.Object("/Cart");
    furrow::ScopedLogCapture log;
    scene.Step("Step1").CheckForNextObjective();
    if (withCamera) {
      EXPECT_TRUE(scene.Active("/Cart/Cam"));
    }
    // The error has to appear exactly when there is no child, so the run with a camera also proves
    // that nothing is logged needlessly.
    EXPECT_EQ(log->ContainsError("vehicle /Cart has no level-end camera child"), !withCamera);
  }
}

TEST(CheckForNextObjective, WithACutSceneAndNoNextOpensTheCompletePanelAfterIt) {
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("isCutSceneAvailable": true, "cutScene": "/CutScene",
                           "timeToWaitForCutScene": 3)"),
                   R"({"name": "CutScene", "active": false})");
  const float t0 = scene.Now();
  scene.Step("Step1").CheckForNextObjective();
  EXPECT_TRUE(scene.Active("/CutScene"));
  EXPECT_FALSE(scene.Active("/VehicleCamera"));
  EXPECT_FALSE(scene.Active("/VehicleCanvas"));
  // The cut-scene lasts 3 s, so the panel has to be closed at 2.9 and open at 3.05.
  scene.RunUntil(t0 + 2.9f);
  EXPECT_FALSE(scene.Active("/Canvas/CompletePanel"));
  scene.RunUntil(t0 + 3.05f);
  EXPECT_FALSE(scene.Active("/CutScene"));
  EXPECT_TRUE(scene.Active("/Canvas/CompletePanel"));
  EXPECT_EQ(scene.Object("/Canvas/CompletePanel/Coins").GetComponent<furrow::Text>()->text, "250");
  EXPECT_FALSE(scene.Active("/Tractor/LevelEndCam")) << "no level-end camera after a cut-scene";
}

TEST(CheckForNextObjective, WithANextAndNoCutSceneReleasesAControllableVehicleThere) {
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("nextObjective": "/Level/Step2",
                           "afterTriggerTransformPoint": "/Level/Place")") +
                   "," + Step("Step2", "[40, 0, 0]", "") +
                   R"(, {"name": "Place", "position": [7, 0, 3]})");
  // The vehicle is left frozen, without control and at speed 12, so each check after the call
  // shows something the call itself has changed.
  scene.Body().isKinematic = true;
  scene.Driving().canControl = false;
  scene.Driving().currentSpeed = 12;
  scene.Step("Step1").CheckForNextObjective();
  EXPECT_TRUE(scene.Active("/Level/Step2"));
  EXPECT_TRUE(scene.Driving().canControl);
  EXPECT_FALSE(scene.Body().isKinematic);
  EXPECT_EQ(scene.Driving().currentSpeed, 0);
  EXPECT_EQ(scene.Tractor().transform().position(), (furrow::Vector3{7, 0, 3}));
}

TEST(CheckForNextObjective, WithANextAndACutSceneHandsOverAnUncontrollableVehicle) {
  // Two places are given because the vehicle moves twice: to harvestorSpawnPoint as the cut-scene
  // starts, and to afterTriggerTransformPoint when it ends 2 s later.
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("nextObjective": "/Level/Step2", "isCutSceneAvailable": true,
                           "cutScene": "/CutScene", "timeToWaitForCutScene": 2,
                           "harvestorSpawnPoint": "/Level/Stage",
                           "afterTriggerTransformPoint": "/Level/Place")") +
                       "," + Step("Step2", "[40, 0, 0]", "") +
                       R"(, {"name": "Place", "position": [7, 0, 3]},
                          {"name": "Stage", "position": [-9, 0, 1]})",
                   R"({"name": "CutScene", "active": false})");
  const float t0 = scene.Now();
  scene.Step("Step1").CheckForNextObjective();
  EXPECT_TRUE(scene.Active("/CutScene"));
  EXPECT_EQ(scene.Tractor().transform().position(), (furrow::Vector3{-9, 0, 1}));
  EXPECT_FALSE(scene.Active("/VehicleCamera"));
  EXPECT_FALSE(scene.Active("/VehicleCanvas"));
  EXPECT_FALSE(scene.Active("/Level/Step2"));

  scene.RunUntil(t0 + 2.05f);
  EXPECT_FALSE(scene.Active("/CutScene"));
  EXPECT_TRUE(scene.Active("/VehicleCamera"));
  EXPECT_TRUE(scene.Active("/VehicleCanvas"));
  EXPECT_TRUE(scene.Active("/Level/Step2"));
  // This is the difference from the branch without a cut-scene, which gives control back in the
  // same call. The speed limit is already back at 50 here, so only canControl holds the vehicle.
  EXPECT_FALSE(scene.Driving().canControl) << "control waits for the next objective panel";
  EXPECT_EQ(scene.Driving().maxSpeed, 50);
  EXPECT_EQ(scene.Tractor().transform().position(), (furrow::Vector3{7, 0, 3}));
}

TEST(CheckForNextObjective, AnEmptyCutSceneIsLoggedAndTheChainGoesOn) {
  // isCutSceneAvailable is set but no cutScene is named. The missing object must cost only a
  // logged error, with the next step open once the cut-scene's time has passed.
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("nextObjective": "/Level/Step2", "isCutSceneAvailable": true,
                           "timeToWaitForCutScene": 1)") +
                   "," + Step("Step2", "[40, 0, 0]", ""));
  furrow::ScopedLogCapture log;
  const float t0 = scene.Now();
  scene.Step("Step1").CheckForNextObjective();
  EXPECT_TRUE(log->ContainsError("cutScene is empty"));
  scene.RunUntil(t0 + 1.05f);
  EXPECT_TRUE(scene.Active("/Level/Step2"));
}

TEST(ObjectiveChain, HarvesterUnloadingLeavesItsCutSceneAndGoesOnAfterItsTimePlusTheWait) {
  // Expected times after the trigger: the step ends and the cut-scene opens at 1 s, the
  // cut-scene's 3 s are over at 4 s, and timeToWait brings Step2 at 5 s.
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("isHarvestorUnloadingCutScene": true, "harvestorCutSceneTime": 3,
                           "harvestorCutScene": "/Unloading", "timeToWait": 1,
                           "nextObjective": "/Level/Step2", "needTrolley": true,
                           "needCottonLogs": true, "objectToDisable": ["/Prop"])") +
                       "," + Step("Step2", "[40, 0, 0]", ""),
                   R"({"name": "Unloading", "active": false}, {"name": "Prop"})");
  scene.Object("/Level/Step1").SetActive(true);
  const float t0 = scene.DriveInto("/Level/Step1");

  scene.RunUntil(t0 + 1.05f);
  EXPECT_TRUE(scene.Active("/Unloading"));
  EXPECT_FALSE(scene.Active("/VehicleCamera"));
  EXPECT_FALSE(scene.Active("/VehicleCanvas"));
  EXPECT_FALSE(scene.Active("/Canvas/Fader"));
  EXPECT_FALSE(scene.Active("/Level/Step1"));
  // Unlike at an ordinary end, disabling the objects and fitting trolley and load are put off
  // until the cut-scene's time is over, though the step itself is already inactive.
  EXPECT_TRUE(scene.Active("/Prop"));
  EXPECT_FALSE(scene.Active("/Tractor/Trolley"));
  EXPECT_FALSE(scene.Active("/Tractor/CottonLogs"));

  scene.RunUntil(t0 + 4.05f);
  EXPECT_FALSE(scene.Active("/Prop"));
  EXPECT_TRUE(scene.Active("/Tractor/Trolley"));
  EXPECT_TRUE(scene.Active("/Tractor/CottonLogs"));
  EXPECT_FLOAT_EQ(scene.Camera().distance, 15.44f);
  EXPECT_FALSE(scene.Active("/Level/Step2"));

  scene.RunUntil(t0 + 5.05f);
  EXPECT_TRUE(scene.Active("/Level/Step2"));
  // The cut-scene object is still active after the next step has opened; this path does not switch
  // it off, unlike the one through cutScene.
  EXPECT_TRUE(scene.Active("/Unloading"));
}

}  // namespace
