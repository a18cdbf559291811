/*
 * Drives the field-work bar one counted cell at a time through PloughingBarWork and checks when
 * the level ends and what the end changes. A call made below the target adds its amount to the
 * fill; a call that finds the fill at the target ends the level instead, so the work takes one
 * cell more than filling the bar. The fixture starts a level first and then overrides its target,
 * which lets the tests pick short runs. The goal mark and label are instead checked against the
 * level's own target.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "engine/animation/animation.h"
#include "engine/ui/image.h"
#include "game_manger_level_scene.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/field_ploughing_script.h"
#include "gameplay/harvester_blades_rotation.h"

namespace level_test {
namespace {

class PloughingBar : public LevelScene {
 protected:
  // Starts the level with the player driving and a field target of a full bar.
  void Start(int levelIndex = 0) {
    StartPlaying(levelIndex);
    // Set after the level has started, because starting a level writes its own target into the
    // same field and would overwrite this one.
    Manager().maxValueofPloughToReach = 1;
  }
  bool BarShown() { return Manager().ploughingBar->activeSelf(); }
  float Fill() { return Manager().fillerImage->fillAmount(); }
  bool Ended() { return LevelEndCamera().activeSelf(); }
};

// amount is what one cell adds, and cellsToFill is the first count at which the sum reaches 1: 285
// x 0.0035 is 0.9975 and 286 x 0.0035 is 1.001; 183 x 0.00544 is 0.99552 and 184 x 0.00544 is
// 1.00096.
struct FieldCase {
  const char* work;
  float amount;
  int cellsToFill;
};
// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase; without it a failure would print the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.work; }

class FieldWork : public PloughingBar, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldWork, FillsTheBarAndEndsOnTheNextCountedCell) {
  const FieldCase& c = GetParam();
  Start();
  EXPECT_FALSE(BarShown());
  Manager().PloughingBarWork(c.amount);
  EXPECT_TRUE(BarShown());
  // Starts at 2 because the call above was the first cell, so cellsToFill calls have been made
  // when the loop is done.
  for (int cell = 2; cell <= c.cellsToFill; ++cell) Manager().PloughingBarWork(c.amount);
  // The sum is slightly over 1 here, yet the fill reads 1, and a full bar does not end the level
  // by itself.
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_FALSE(Manager().checkForPloughingNow);
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(BarShown());

  Manager().PloughingBarWork(c.amount);
  EXPECT_TRUE(Manager().checkForPloughingNow);
  EXPECT_TRUE(Manager().isCalledOnce);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(Driving().maxSpeed, 0);
  EXPECT_EQ(Body().drag, 4);
  EXPECT_FALSE(Manager().vehicleCamera->activeSelf());
  EXPECT_FALSE(Manager().vehicleCanvas->activeSelf());
  EXPECT_FALSE(Body().isKinematic);
  const float ended = Now();
  // The body freezes about 1.5 s after the end, not at once; until then it still moves under the
  // drag of 4. The two checks bracket that moment.
  RunUntil(ended + 1.46f);
  EXPECT_FALSE(Body().isKinematic);
  RunUntil(ended + 1.52f);
  EXPECT_TRUE(Body().isKinematic);
}

INSTANTIATE_TEST_SUITE_P(Amounts, FieldWork,
                         ::testing::Values(FieldCase{"ploughing", 0.0035f, 286},
                                           FieldCase{"sowing or harvesting", 0.00544f, 184}),
                         [](const auto& info) {
                           return furrow::testing_support::CaseName(info.param.work);
                         });

TEST_F(PloughingBar, TheEndRunsOnceAndLaterCellsAreIgnored) {
  Start();
  Manager().maxValueofPloughToReach = 0.01f;
  // Three cells sum to 0.0105, past the target of 0.01, and the fourth ends the level.
  for (int cell = 0; cell < 4; ++cell) Manager().PloughingBarWork(0.0035f);
  ASSERT_TRUE(Ended());
  const float total = Manager().valueToAddForEachTrigger;
  // Undo some of what the end did, then count more cells before the vehicle freezes.
  Manager().vehicleCamera->SetActive(true);
  // A second run of the end would set the speed back to 0 and switch the camera off again, so
  // these two changed values would reveal it.
  Driving().maxSpeed = 50;
  Manager().PloughingBarWork(0.0035f);
  EXPECT_TRUE(Manager().vehicleCamera->activeSelf());
  EXPECT_EQ(Driving().maxSpeed, 50);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(Manager().valueToAddForEachTrigger, total);
}

TEST_F(PloughingBar, ATargetOfZeroEndsOnTheFirstCellWithoutFilling) {
  Start();
  Manager().maxValueofPloughToReach = 0;
  // The target is compared before the amount is added: a fill of 0 already meets a target of 0, so
  // this cell ends the level and neither the total nor the fill moves.
  Manager().PloughingBarWork(0.0035f);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(Manager().valueToAddForEachTrigger, 0);
}

TEST_F(PloughingBar, ATargetAboveOneIsNeverReached) {
  Start();
  Manager().maxValueofPloughToReach = 1.2f;
  // A thousand cells would sum to 3.5, but the fill is capped at 1 and stays below 1.2, so a level
  // with a target above 1 could not be finished.
  for (int cell = 0; cell < 1000; ++cell) Manager().PloughingBarWork(0.0035f);
  EXPECT_FALSE(Ended());
  EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(PloughingBar, TheEndStopsTheRecordedToolsWorkingPart) {
  Start();
  AttachedToolsTractor& tools = *Vehicle().GetComponent<AttachedToolsTractor>();
  // The tool is recorded below on the vehicle's own component, so the test first makes sure that
  // the static instance is that component.
  ASSERT_EQ(AttachedToolsTractor::instance.Get(), &tools);
  tools.plougher->SetActive(true);
  tools.currentlyAttachedTool = tools.plougher;
  furrow::GameObject& shares = tools.plougher->transform().GetChild(0)->gameObject();
  shares.SetActive(true);
  Manager().maxValueofPloughToReach = 0;
  Manager().PloughingBarWork(0.0035f);
  EXPECT_TRUE(Manager().setOffOnce);
  // The end switches off the tool's first child and leaves the tool itself active.
  EXPECT_FALSE(shares.activeSelf());
  EXPECT_TRUE(tools.plougher->activeSelf());
}

TEST_F(PloughingBar, WithoutAToolOrTurningBladesTheLevelStillEnds) {
  Start();
  Manager().maxValueofPloughToReach = 0;
  Manager().PloughingBarWork(0.0035f);
  // setOffOnce stays false because there was nothing to stop, and the end must not depend on it.
  EXPECT_FALSE(Manager().setOffOnce);
  EXPECT_TRUE(Ended());
}

// The harvester's blades when the field work ends: turning ones stop with their particles and
// the boundary counts the work as ended; still ones are left alone; a harvester without a
// particles object does not keep the level from ending.
struct BladesCase {
  const char* blades;
  bool turning;
  bool particlesObject;
};
void PrintTo(const BladesCase& c, std::ostream* out) { *out << c.blades; }

class BladesAtTheEnd : public PloughingBar, public ::testing::WithParamInterface<BladesCase> {};

TEST_P(BladesAtTheEnd, TurningBladesStopAndTheLevelEnds) {
  const BladesCase& c = GetParam();
  Start(11);
  ASSERT_EQ(Vehicle().name(), "Harvester");
  HarvesterBladesRotation& blades = *HarvesterBladesRotation::instance;
  // Kept as a plain pointer because one case resets particlesParent below. That drops the
  // reference and not the object, which can still be checked at the end.
  furrow::GameObject* particles = blades.particlesParent.Get();
  ASSERT_NE(particles, nullptr);
  particles->SetActive(c.turning);
  if (c.turning)
    blades.animationObject->Play(blades.animationName);
  else
    blades.animationObject->Stop();
  if (!c.particlesObject) blades.particlesParent.Reset();
  Manager().maxValueofPloughToReach = 0;
  Manager().PloughingBarWork(0.00544f);
  EXPECT_EQ(Manager().setOffOnce, c.turning);
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_FALSE(blades.animationObject->isPlaying());
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Driving().maxSpeed, 0);
}

INSTANTIATE_TEST_SUITE_P(Harvester, BladesAtTheEnd,
                         ::testing::Values(BladesCase{"turning", true, true},
                                           BladesCase{"still", false, true},
                                           BladesCase{"without particles", false, false}),
                         [](const auto& info) {
                           return furrow::testing_support::CaseName(info.param.blades);
                         });

// The bar shows the level's goal: a mark at the target and a label that reads 99% on the
// cell that brings the fill there and 100% on the next, which ends the work. Levels 01 to 03
// stop short of a full bar.
class BarGoal : public PloughingBar, public ::testing::WithParamInterface<int> {};

TEST_P(BarGoal, TheMarkStandsAtTheTargetAndTheLabelReachesAHundredAsTheWorkEnds) {
  // Calls StartPlaying directly, since Start would replace the level's target with 1.
  StartPlaying(GetParam());
  const float target = Manager().maxValueofPloughToReach;
  ASSERT_GT(target, 0);
  ASSERT_LT(target, 1);
  world.RunFrame();
  const furrow::UiRect bar = *Object("/Canvas/PloughingBar/Filler").rect;
  const furrow::UiRect mark = *Object("/Canvas/PloughingBar/GoalMark").rect;
  // The mark's centre lies at the target's share of the bar's width: for a bar at x 100 that is
  // 200 wide, a target of 0.8 puts it at 260.
  EXPECT_NEAR(mark.x + mark.width / 2, bar.x + bar.width * target, 0.5f);

  const std::string label = "/Canvas/PloughingBar/Label";
  int cells = 0;
  // The limit on cells keeps a bar that stops filling from looping forever.
  while (Fill() < target && cells < 1000) {
    Manager().PloughingBarWork(FieldPloughingScript::ploughedCellValue);
    ++cells;
    world.RunFrame();
    EXPECT_NE(TextAt(label), "FIELD WORK 100%") << cells;
  }
  // At the mark the field still counts one more cell: 100 % only once that one ends the work.
  EXPECT_EQ(TextAt(label), "FIELD WORK 99%");
  EXPECT_FALSE(Ended());
  Manager().PloughingBarWork(FieldPloughingScript::ploughedCellValue);
  EXPECT_TRUE(Ended());
  world.RunFrame();
  EXPECT_EQ(TextAt(label), "FIELD WORK 100%");
}

INSTANTIATE_TEST_SUITE_P(Levels01To03, BarGoal, ::testing::Values(0, 1, 2), [](const auto& info) {
  return "Level0" + std::to_string(info.param + 1);
});

}  // namespace
}  // namespace level_test
