/*
 * Checks which tool, load and trolley a step puts on the vehicle, when it does so, and what
 * enabling a step does to panel, sound and camera. Enabling the step runs the start-up path, and
 * an opening cut-scene delays its panel and fitting. The end of a step is reached either by
 * calling AfterFaderWork directly or, for the unloading, by driving in and advancing the clock.
 * The stored vehicle number is set before the step is enabled, since the trolley is picked from
 * it. Tools and loads are compared as whole lists of active objects, so an extra one fails a test
 * just like a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "objective_test_scene.h"
#include "progress/preffs_manager.h"

using objective_test::ChainScene;
using objective_test::Step;

namespace {

// Listed in the order in which the step's end prefers them, as the cases below show: the plougher
// wins over all others and the trolley comes last.
const std::vector<std::string> kTools = {"/Tractor/Plougher",       "/Tractor/Plainer",
                                         "/Tractor/SeedSpreader",   "/Tractor/Sprayer",
                                         "/Tractor/WaterSprinkler", "/Tractor/Trolley"};
// Also in fitting order. Unloading uses another order, in which woods go before horses.
const std::vector<std::string> kLoads = {"/Tractor/Goats",      "/Tractor/Horses",
                                         "/Tractor/Woods",      "/Tractor/GrassLogs",
                                         "/Tractor/CottonLogs", "/Tractor/MilkCans"};

// The result keeps the order of paths, not the order of activation, so expected lists with several
// entries have to be written in the order of kTools or kLoads.
std::vector<std::string> ActiveOf(ChainScene& scene, const std::vector<std::string>& paths) {
  std::vector<std::string> active;
  for (const std::string& path : paths)
    if (scene.Active(path)) active.push_back(path);
  return active;
}

// flags is pasted into the step's JSON as it stands. tool and load are full scene paths, as they
// are compared with entries of kTools and kLoads.
struct PriorityCase {
  std::string flags;
  std::string tool;  // empty: no tool
  std::string load;  // empty: no load
};

class FittingPriority : public ::testing::TestWithParam<PriorityCase> {};

// A step's end fits only the first flagged tool and the first flagged load, whatever
// neededAtStart says.
TEST_P(FittingPriority, TheStepEndFitsTheFirstFlaggedToolAndLoad) {
  ChainScene scene(Step("Step1", "[0, 0, 0]", GetParam().flags));
  furrow::ScopedLogCapture log;
  // Enabling comes first to show that flags alone fit nothing at the start; only then does the
  // step's end get its turn.
  scene.Object("/Level/Step1").SetActive(true);
  EXPECT_TRUE(ActiveOf(scene, kTools).empty())
      << "nothing fitted at the start without neededAtStart";
  EXPECT_TRUE(ActiveOf(scene, kLoads).empty());

  // Called directly, so neither the drive into the trigger nor the fade has to be simulated.
  scene.Step("Step1").AfterFaderWork();
  const auto expected = [](const std::string& path) {
    return path.empty() ? std::vector<std::string>{} : std::vector<std::string>{path};
  };
  EXPECT_EQ(ActiveOf(scene, kTools), expected(GetParam().tool));
  EXPECT_EQ(ActiveOf(scene, kLoads), expected(GetParam().load));
  // The trolley is fitted like a tool but not recorded as the attached one, so
  // currentlyAttachedTool stays empty for it just as it does without any tool.
  const bool recorded = !GetParam().tool.empty() && GetParam().tool != "/Tractor/Trolley";
  EXPECT_EQ(scene.Tools().currentlyAttachedTool.Get(),
            recorded ? &scene.Object(GetParam().tool) : nullptr);
  // Only the trolley moves the camera back, from 8 to 15.44; with other tools the distance stays
  // as it was.
  EXPECT_FLOAT_EQ(scene.Camera().distance, GetParam().tool == "/Tractor/Trolley" ? 15.44f : 8);
  EXPECT_FALSE(log->Contains("I need goats...")) << "said only after an opening cut-scene";
}

// Going down the cases, the previous winners lose their flags, so the next in rank has to win. The
// tools of lower rank are written first in the JSON, so a choice by order of appearance would
// fail.
INSTANTIATE_TEST_SUITE_P(
    Flags, FittingPriority,
    ::testing::Values(
        PriorityCase{R"("needTrolley": true, "needWaterSprinkler": true, "needSprayer": true,
                        "needSeedSpreader": true, "needPlainer": true, "needPlougher": true,
                        "needMilkCans": true, "needCottonLogs": true, "needGrassLogs": true,
                        "needWoods": true, "needHorses": true, "needGoats": true)",
                     "/Tractor/Plougher", "/Tractor/Goats"},
        PriorityCase{R"("needTrolley": true, "needWaterSprinkler": true, "needSprayer": true,
                        "needSeedSpreader": true, "needPlainer": true,
                        "needMilkCans": true, "needCottonLogs": true, "needGrassLogs": true,
                        "needWoods": true, "needHorses": true)",
                     "/Tractor/Plainer", "/Tractor/Horses"},
        PriorityCase{R"("needTrolley": true, "needSprayer": true, "needSeedSpreader": true,
                        "needMilkCans": true, "needGrassLogs": true, "needWoods": true)",
                     "/Tractor/SeedSpreader", "/Tractor/Woods"},
        PriorityCase{R"("needTrolley": true, "needWaterSprinkler": true, "needSprayer": true,
                        "needCottonLogs": true, "needGrassLogs": true)",
                     "/Tractor/Sprayer", "/Tractor/GrassLogs"},
        PriorityCase{R"("needTrolley": true, "needWaterSprinkler": true, "needCottonLogs": true,
                        "needMilkCans": true)",
                     "/Tractor/WaterSprinkler", "/Tractor/CottonLogs"},
        PriorityCase{R"("needTrolley": true, "needMilkCans": true)", "/Tractor/Trolley",
                     "/Tractor/MilkCans"},
        PriorityCase{"", "", ""}),
    [](const auto& info) {
      const PriorityCase& c = info.param;
      // Takes the part after the last slash, so /Tractor/Plougher with /Tractor/Goats is named
      // PlougherAndGoats, and the case without flags NothingAndNothing.
      auto last = [](const std::string& path) {
        return path.empty() ? std::string("Nothing") : path.substr(path.rfind('/') + 1);
      };
      return last(c.tool) + "And" + last(c.load);
    });

TEST(ObjectiveStart, AVehicleWithoutToolsLogsTheNeedAndTheStepStillEnds) {
  ChainScene scene(Step("Step1", "[0, 0, 0]", R"("needPlougher": true, "needGoats": true)"));
  // Only the component goes; the tool objects stay in the scene, so the last check can still look
  // at the plougher. The frame run afterwards lets the removal take effect before the step is
  // enabled.
  furrow::Destroy(scene.Tools());
  scene.world().RunFrame();
  furrow::ScopedLogCapture log;
  scene.Object("/Level/Step1").SetActive(true);
  scene.Step("Step1").AfterFaderWork();
  // Tool and load are reported separately, so one missing component gives two errors, and neither
  // keeps the step from being disabled at its end.
  EXPECT_TRUE(log->ContainsError("a tool is needed but the vehicle has no AttachedToolsTractor"));
  EXPECT_TRUE(log->ContainsError("a load is needed but the vehicle has no AttachedToolsTractor"));
  EXPECT_FALSE(scene.Active("/Level/Step1"));
  EXPECT_FALSE(scene.Active("/Tractor/Plougher"));
}

TEST(ObjectiveStart, NeededAtStartFitsAtOnceAndTheTrolleyCameraFollowsASecondLater) {
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("neededAtStart": true, "needTrolley": true, "needWoods": true)"));
  furrow::ScopedLogCapture log;
  const float t0 = scene.Now();
  scene.Object("/Level/Step1").SetActive(true);
  EXPECT_TRUE(scene.Active("/Tractor/Trolley"));
  EXPECT_TRUE(scene.Active("/Tractor/Woods"));
  EXPECT_FALSE(scene.Tools().currentlyAttachedTool);
  // The trolley is already on while the camera still has its ordinary distance, since the camera
  // call is delayed by a second on this path.
  EXPECT_FLOAT_EQ(scene.Camera().distance, 8);

  scene.RunUntil(t0 + 1.05f);
  EXPECT_FLOAT_EQ(scene.Camera().distance, 15.44f);
  EXPECT_FLOAT_EQ(scene.Camera().height, 5.9f);
  // Contains looks at messages of any level and ContainsError at errors only, so the pair shows
  // that the message is there but not as an error.
  EXPECT_TRUE(log->Contains("Cam Set!!"));
  EXPECT_FALSE(log->ContainsError("Cam Set!!")) << "a trace, not a fault";
}

TEST(ObjectiveStart, TheObjectiveTextIsTypedOnTheOpenedPanel) {
  ChainScene scene(Step("Step1", "[0, 0, 0]", R"("objectiveofThisLevel": "Fit the plough")"));
  auto& text = *scene.Object("/Canvas/ObjectivePanel/Text").GetComponent<furrow::Text>();
  // Old text has to be replaced, not added to.
  text.text = "old";
  scene.Object("/Level/Step1").SetActive(true);
  EXPECT_TRUE(scene.Active("/Canvas/ObjectivePanel"));
  EXPECT_TRUE(scene.world().audio().paused());
  // The first letter is there as soon as the step is enabled. The other 13 follow with time and
  // must all have arrived half a second later, although the sound is paused.
  EXPECT_EQ(text.text, "F");
  scene.world().RunFor(0.5);
  EXPECT_EQ(text.text, "Fit the plough");
}

TEST(ObjectiveStart, AnUnsetTextOpensNoPanelButAnEmptyOneDoes) {
  // An unset text and an empty one are different values: without the field there is no panel,
  // while "" asks for a panel with nothing on it. Step2 is enabled only after Step1 has been
  // checked, so the panel seen at the end is its own.
  ChainScene scene(Step("Step1", "[0, 0, 0]", "") + "," +
                   Step("Step2", "[40, 0, 0]", R"("objectiveofThisLevel": "")"));
  scene.Object("/Level/Step1").SetActive(true);
  EXPECT_FALSE(scene.Active("/Canvas/ObjectivePanel"));
  scene.Object("/Level/Step2").SetActive(true);
  EXPECT_TRUE(scene.Active("/Canvas/ObjectivePanel"));
}

// The opening cut-scene plays with sound, then the panel opens (sound paused) and the start-up
// fitting runs with its three differences: camera at once, the goats message, the trolley
// shown regardless of dummyTrollysNeeded.
TEST(ObjectiveStart, AnOpeningCutScenePlaysWithSoundBeforeThePanelAndTheFitting) {
  // dummyTrollysNeeded is left out on purpose. The stored number 1 must still show /Trolley1,
  // which on a start without an opening cut-scene needs that field.
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("initialCutScene": "/Opening", "timeToWaitForFirstCutScene": 2,
                           "objectiveofThisLevel": "Carry the goats", "neededAtStart": true,
                           "needTrolley": true, "needGoats": true,
                           "trolleys": ["/Trolley0", "/Trolley1", "/Trolley2"])"),
                   R"({"name": "Opening", "active": false}, {"name": "Trolley0", "active": false},
                      {"name": "Trolley1", "active": false}, {"name": "Trolley2", "active": false})");
  furrow::Prefs::SetInt(PreffsManager::tractorNumber, 1);
  // Paused beforehand, so that hearing the cut-scene requires the step to turn the sound on.
  scene.world().audio().SetPaused(true);
  furrow::ScopedLogCapture log;
  const float t0 = scene.Now();
  scene.Object("/Level/Step1").SetActive(true);
  EXPECT_TRUE(scene.Active("/Opening"));
  EXPECT_FALSE(scene.world().audio().paused());
  EXPECT_FALSE(scene.Active("/Canvas/ObjectivePanel"));
  // neededAtStart does not mean at once here: the fitting waits with the panel until the
  // cut-scene's 2 s are over.
  EXPECT_FALSE(scene.Active("/Tractor/Trolley"));

  scene.RunUntil(t0 + 1.9f);
  EXPECT_TRUE(scene.Active("/Opening"));
  scene.RunUntil(t0 + 2.05f);
  EXPECT_FALSE(scene.Active("/Opening"));
  EXPECT_TRUE(scene.world().audio().paused());
  EXPECT_TRUE(scene.Active("/Canvas/ObjectivePanel"));
  EXPECT_TRUE(scene.Active("/Tractor/Trolley"));
  EXPECT_TRUE(scene.Active("/Tractor/Goats"));
  EXPECT_FLOAT_EQ(scene.Camera().distance, 15.44f);
  EXPECT_TRUE(log->ContainsError("I need goats..."));
  EXPECT_TRUE(scene.Active("/Trolley1"));

  // Longer than the second by which the camera call is delayed on a start without a cut-scene, so
  // a call scheduled by mistake would have logged its message by now.
  scene.world().RunFor(1.5);
  EXPECT_FALSE(log->Contains("Cam Set!!")) << "no delayed camera call after a cut-scene";
}

// The sound comes back only for the opening cut-scene: its end pauses it again, also on a
// step that opens no objective panel.
TEST(ObjectiveStart, TheEndOfAnOpeningCutScenePausesTheSoundWithoutAPanelToo) {
  // No objectiveofThisLevel is given, so no panel opens that could pause the sound; the pause at
  // the end has to come from the cut-scene's own end.
  ChainScene scene(Step("Step1", "[0, 0, 0]",
                        R"("initialCutScene": "/Opening", "timeToWaitForFirstCutScene": 2)"),
                   R"({"name": "Opening", "active": false})");
  scene.world().audio().SetPaused(true);
  const float t0 = scene.Now();
  scene.Object("/Level/Step1").SetActive(true);
  EXPECT_FALSE(scene.world().audio().paused());
  scene.RunUntil(t0 + 2.05f);
  EXPECT_FALSE(scene.Active("/Opening"));
  EXPECT_FALSE(scene.Active("/Canvas/ObjectivePanel"));
  EXPECT_TRUE(scene.world().audio().paused());
}

// shown is an index into the scene's trolleys, and logged tells whether the missing entry is
// reported as an error.
struct TrolleyCase {
  int vehicleNumber;
  int trolleyCount;
  int shown;  // -1: none
  bool logged;
};

class VehicleTrolley : public ::testing::TestWithParam<TrolleyCase> {};

TEST_P(VehicleTrolley, TheStoredVehicleNumberPicksTheTrolley) {
  const TrolleyCase c = GetParam();
  std::string list;
  // Builds the quoted, comma-separated entries of the JSON array; a count of 2 gives "/Trolley0",
  // "/Trolley1".
  for (int i = 0; i < c.trolleyCount; ++i)
    list += (i ? ", " : "") + std::string("\"/Trolley") + std::to_string(i) + "\"";
  ChainScene scene(
      Step("Step1", "[0, 0, 0]", R"("dummyTrollysNeeded": true, "trolleys": [)" + list + "]"),
      R"({"name": "Trolley0", "active": false}, {"name": "Trolley1", "active": false},
                      {"name": "Trolley2", "active": false})");
  furrow::Prefs::SetInt(PreffsManager::tractorNumber, c.vehicleNumber);
  furrow::ScopedLogCapture log;
  scene.Object("/Level/Step1").SetActive(true);
  // All three trolleys of the scene are checked, even those not in the step's list. A shown of -1
  // equals no index, so every one has to stay hidden.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(scene.Active("/Trolley" + std::to_string(i)), i == c.shown) << "trolley " << i;
  EXPECT_EQ(log->ContainsError("trolleys has no entry for vehicle number"), c.logged);
}

// Numbers 0 to 2 pick the trolley of the same index. The numbers 3 and -1 show none and log
// nothing, whereas number 2 with only two trolleys is an error, because the list is too short for
// it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, VehicleTrolley,
    ::testing::Values(TrolleyCase{0, 3, 0, false}, TrolleyCase{1, 3, 1, false},
                      TrolleyCase{2, 3, 2, false}, TrolleyCase{3, 3, -1, false},
                      TrolleyCase{-1, 3, -1, false}, TrolleyCase{2, 2, -1, true}),
    [](const auto& info) {
      const TrolleyCase& c = info.param;
      // The text contains spaces and sometimes a minus sign, which test names do not allow, so it
      // goes through CaseName.
      return furrow::testing_support::CaseName("vehicle " + std::to_string(c.vehicleNumber) +
                                               " of " + std::to_string(c.trolleyCount));
    });

TEST(ObjectiveStart, WithoutDummyTrolleysNoVehicleTrolleyIsShown) {
  // Neither dummyTrollysNeeded nor an opening cut-scene is present, the two conditions under which
  // the other tests see a vehicle trolley.
  ChainScene scene(Step("Step1", "[0, 0, 0]", R"("trolleys": ["/Trolley0"])"),
                   R"({"name": "Trolley0", "active": false})");
  scene.Object("/Level/Step1").SetActive(true);
  EXPECT_FALSE(scene.Active("/Trolley0"));
}

// left has to follow the order of kLoads, as it is compared with the result of ActiveOf; carried
// is only counted and may be in any order.
struct UnloadCase {
  std::vector<std::string> carried;
  std::vector<std::string> left;
};

class LastStepUnloading : public ::testing::TestWithParam<UnloadCase> {};

// One second after the last step's trigger the first carried load in the order goats, woods,
// horses, grass logs, cotton logs goes; milk cans are never unloaded.
TEST_P(LastStepUnloading, TheFirstCarriedLoadGoesASecondAfterTheTrigger) {
  // The wait of 9 s keeps whatever follows the step's end far from the checks, so only the
  // unloading can change the loads.
  ChainScene scene(Step("Step1", "[0, 0, 0]", R"("isLastObjective": true, "timeToWait": 9)"));
  for (const std::string& load : GetParam().carried) scene.Object(load).SetActive(true);
  scene.Object("/Level/Step1").SetActive(true);
  const float t0 = scene.DriveInto("/Level/Step1");
  scene.RunUntil(t0 + 0.9f);
  // Just before the second is over nothing may be gone yet; comparing the counts is enough for
  // that.
  EXPECT_EQ(ActiveOf(scene, kLoads).size(), GetParam().carried.size());
  scene.RunUntil(t0 + 1.05f);
  EXPECT_EQ(ActiveOf(scene, kLoads), GetParam().left);
}

// The pairs link up to the whole order: goats before woods, woods before horses, horses before
// grass logs, grass logs before cotton logs. Only one load goes per step, so the second of each
// pair stays.
INSTANTIATE_TEST_SUITE_P(
    Loads, LastStepUnloading,
    ::testing::Values(UnloadCase{{"/Tractor/Goats", "/Tractor/Woods"}, {"/Tractor/Woods"}},
                      UnloadCase{{"/Tractor/Horses", "/Tractor/Woods"}, {"/Tractor/Horses"}},
                      UnloadCase{{"/Tractor/Horses", "/Tractor/GrassLogs"}, {"/Tractor/GrassLogs"}},
                      UnloadCase{{"/Tractor/GrassLogs", "/Tractor/CottonLogs"},
                                 {"/Tractor/CottonLogs"}},
                      UnloadCase{{"/Tractor/CottonLogs"}, {}},
                      UnloadCase{{"/Tractor/MilkCans"}, {"/Tractor/MilkCans"}}),
    [](const auto& info) {
      std::string name;
      // Joins the last parts of the paths, so goats and woods give GoatsWoods. The carried lists
      // differ from case to case, which keeps the names unique.
      for (const std::string& path : info.param.carried) name += path.substr(path.rfind('/') + 1);
      return name;
    });

}  // namespace
