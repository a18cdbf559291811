#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/current_camera.h"
#include "engine/physics/collider.h"
#include "game_manger_level_scene.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/field_cells.h"
#include "gameplay/field_ploughing_script.h"
#include "gameplay/growing_up_script.h"
#include "gameplay/harvester_blades_rotation.h"
#include "gameplay/level_controller.h"
#include "gameplay/objective_controller.h"
#include "gameplay/player_checker.h"
#include "progress/in_app_purchase.h"

namespace level_test {
namespace {

using ::testing::ElementsAre;

constexpr int kLevels = 15;

// Indexes count from 0, so these are Level11 to Level13.
bool HarvesterLevel(int index) { return index >= 10 && index <= 12; }

// The index counts from 0 and the name from 1: index 8 gives Level09 and index 9 gives Level10, so
// the padding zero has to stop at 9.
std::string LevelName(int index) {
  return std::string(index < 9 ? "Level0" : "Level") + std::to_string(index + 1);
}

// Goes depth first, parent before children, and does not look at the active state, so steps that
// are still switched off are visited too.
void ForEachInTree(furrow::GameObject& root,
                   const std::function<void(furrow::GameObject&)>& visit) {
  visit(root);
  for (furrow::Transform* child : root.transform().children())
    ForEachInTree(child->gameObject(), visit);
}

bool HasTrigger(const furrow::GameObject& go) {
  auto* collider = go.GetComponent<furrow::Collider>();
  return collider && collider->isTrigger;
}

// What the chain fits at a step's end: only the first flag of each priority order counts.
std::string FirstFlagged(std::initializer_list<std::pair<bool, const char*>> order) {
  for (const auto& [flagged, name] : order)
    if (flagged) return name;
  // An empty name means nothing is flagged. Features erases it, and the chain test reads it as no
  // tool or no load.
  return "";
}
// The row order is the priority: with needPlainer and needTrolley both set the answer is
// "plainer". Moving a row changes which tool the tests believe the vehicle carries.
std::string FittedTool(const ObjectiveController& s) {
  return FirstFlagged({{s.needPlougher, "plougher"},
                       {s.needPlainer, "plainer"},
                       {s.needSeedSpreader, "seed spreader"},
                       {s.needSprayer, "sprayer"},
                       {s.needWaterSprinkler, "water sprinkler"},
                       {s.needTrolley, "trolley"}});
}
// Chosen independently of the tool, so one step can yield both, such as a trolley with goats.
std::string FittedLoad(const ObjectiveController& s) {
  return FirstFlagged({{s.needGoats, "goats"},
                       {s.needHorses, "horses"},
                       {s.needWoods, "woods"},
                       {s.needGrassLogs, "grass logs"},
                       {s.needCottonLogs, "cotton logs"},
                       {s.needMilkCans, "milk cans"}});
}

// A cell the tool has not worked yet, and what working it adds to the bar (0: not a cell).
float CellValue(const furrow::GameObject& cell) {
  if (cell.CompareTag("PloughField")) return FieldPloughingScript::ploughedCellValue;
  if (cell.CompareTag("CottonSeeds") || cell.CompareTag("CottonGrown"))
    return FieldPloughingScript::cropCellValue;
  // A crop without one of the tags above counts only while doNothing is set on its script.
  auto* crop = cell.GetComponent<GrowingUpScript>();
  return crop && crop->doNothing ? FieldPloughingScript::cropCellValue : 0;
}

// The level's steps in the order the chain enables them. A step met again ends the walk, so
// a loop shows as a chain whose last step still names a next one.
std::vector<ObjectiveController*> Chain(const LevelController& level) {
  std::vector<ObjectiveController*> steps;
  // Only the first entry of objectives is read; the walk reaches further steps through
  // nextObjective alone.
  furrow::GameObject* next = level.objectives.empty() ? nullptr : level.objectives.front().Get();
  while (next) {
    auto* step = next->GetComponent<ObjectiveController>();
    // A link to an object without an ObjectiveController also ends the walk. The last step then
    // still names a next one, so the check that finds loops fails for this too.
    if (!step) break;
    // For links A to B and back to A, the walk returns A and B, and B still names A.
    for (ObjectiveController* seen : steps)
      if (seen == step) return steps;
    steps.push_back(step);
    next = step->nextObjective.Get();
  }
  return steps;
}

// What a level gives the player: tools, loads, field cells and the ways it is staged.
std::set<std::string> Features(furrow::GameObject& level) {
  std::set<std::string> found;
  ForEachInTree(level, [&](furrow::GameObject& go) {
    // The script decides before the tag: a tagged cell that also has a GrowingUpScript is reported
    // as a growing crop, the others under their own tag.
    if (CellValue(go) > 0)
      found.insert(go.GetComponent<GrowingUpScript>() ? "growing crop" : go.tag());
    if (go.CompareTag("SpeedReducer") && HasTrigger(go)) found.insert("speed reducer");
    auto* checker = go.GetComponent<PlayerChecker>();
    if (checker && checker->arrowOfTheField && HasTrigger(go)) found.insert("field arrow");
    auto* step = go.GetComponent<ObjectiveController>();
    if (!step) return;
    // A step that fits nothing inserts the empty string here, which the erase after the walk
    // removes.
    found.insert(FittedTool(*step));
    found.insert(FittedLoad(*step));
    if (step->initialCutScene) found.insert("opening cut-scene");
    // The same flag stands for two stagings, told apart by whether a step follows. The flag alone
    // does not count; the cut-scene object must be set as well.
    if (step->isCutSceneAvailable && step->cutScene)
      found.insert(step->nextObjective ? "between-steps cut-scene" : "closing cut-scene");
    if (step->isHarvestorUnloadingCutScene && step->harvestorCutScene)
      found.insert("harvester unloading");
    if (step->dummyTrollysNeeded && step->trolleys.size() == 3) found.insert("trolley variants");
  });
  found.erase("");
  return found;
}

class EachLevel : public LevelScene, public ::testing::WithParamInterface<int> {
 protected:
  // The result is dereferenced without a check, so the scene has to be set up first; both tests
  // call this after Load or Build.
  LevelController& Level() {
    return *Manager().gameplayLevels.at(GetParam())->GetComponent<LevelController>();
  }
};

TEST_P(EachLevel, StartsAloneWithAReachableTargetAndAnObjective) {
  const int index = GetParam();
  Store(PreffsManager::levelNumberCottonMode, index);
  Load();

  EXPECT_THAT(ActiveLevels(), ElementsAre(LevelName(index)));
  // The target must lie above 0 and at most at 1, and the manager must hold the same value once
  // the level is loaded.
  const float target = Level().fieldFillValueForThisLevel;
  EXPECT_GT(target, 0);
  EXPECT_LE(target, 1);
  EXPECT_FLOAT_EQ(Manager().maxValueofPloughToReach, target);
  ASSERT_FALSE(Level().objectives.empty());
  auto& first = *Level().objectives.front()->GetComponent<ObjectiveController>();
  // value_or turns an unset text into an empty one, so both fail here.
  EXPECT_FALSE(first.objectiveofThisLevel.value_or("").empty());
  // The two vehicle kinds exclude each other: blades on the harvester levels, attachable tools on
  // the others.
  EXPECT_EQ(Vehicle().GetComponent<HarvesterBladesRotation>() != nullptr, HarvesterLevel(index));
  EXPECT_EQ(Vehicle().GetComponent<AttachedToolsTractor>() != nullptr, !HarvesterLevel(index));
  EXPECT_FALSE(log->ContainsError(LevelName(index)));
}

// What the runner and a player rely on: every step but a field step is reached by driving
// into its own trigger, a field step comes last and its field holds enough cells for the
// target, with a working tool (or the harvester's header) to count them.
TEST_P(EachLevel, ItsChainCanBePlayedToTheEnd) {
  const int index = GetParam();
  Store(PreffsManager::levelNumberCottonMode, index);
  Build();
  const std::vector<ObjectiveController*> steps = Chain(Level());
  // Stops the test at once, because steps.back() below is undefined for an empty vector.
  ASSERT_FALSE(steps.empty());
  EXPECT_FALSE(steps.back()->nextObjective) << "the chain loops";

  // Harvester levels start with this set, since their steps are required to fit nothing.
  bool workingTool = HarvesterLevel(index);
  for (ObjectiveController* step : steps) {
    const std::string where = step->gameObject().Path();
    EXPECT_FALSE(step->gameObject().activeSelf()) << where;
    EXPECT_FALSE(step->objectiveofThisLevel.value_or("").empty()) << where;
    EXPECT_TRUE(step == steps.back() || HasTrigger(step->gameObject())) << where;
    // These three checks read as "if, then": a step without the cut-scene passes, and one with it
    // needs a positive time.
    EXPECT_TRUE(!step->initialCutScene || step->timeToWaitForFirstCutScene > 0) << where;
    EXPECT_TRUE(!step->isCutSceneAvailable || step->timeToWaitForCutScene > 0) << where;
    EXPECT_TRUE(!step->isHarvestorUnloadingCutScene || step->harvestorCutSceneTime > 0) << where;
    if (HarvesterLevel(index)) {
      // The harvester has nothing to fit them to.
      EXPECT_EQ(FittedTool(*step), "") << where;
      EXPECT_EQ(FittedLoad(*step), "") << where;
    }
    const std::string tool = FittedTool(*step);
    // A trolley works no cells, and a tool from the last step would be fitted only when that step
    // ends, too late for the field. Neither counts as a working tool.
    if (!tool.empty() && tool != "trolley" && step != steps.back()) workingTool = true;
  }
  // A last step with its own trigger is finished by driving there, so the level needs no field and
  // the cell count is skipped.
  if (HasTrigger(steps.back()->gameObject())) return;

  float value = 0;
  int cells = 0;
  ForEachInTree(Level().gameObject(), [&](furrow::GameObject& go) {
    if (float v = CellValue(go); v > 0) {
      // Keeps the value of the cell visited last, so the count below is exact for a level whose
      // cells share one value.
      value = v;
      ++cells;
    }
  });
  ASSERT_GT(cells, 0) << "the last step has no trigger and the level no field";
  // The cell that brings the bar to the target only fills it; the next one ends the work.
  const int needed = static_cast<int>(std::ceil(Level().fieldFillValueForThisLevel / value)) + 1;
  EXPECT_GE(cells, needed);
  EXPECT_TRUE(workingTool) << "no step before the field fits a tool that works cells";
}

// After every step, cut-scenes included, the view comes back to the vehicle: a cut-scene's
// camera left holding the view has the player drive blind.
TEST_P(EachLevel, TheViewReturnsToTheVehicleAfterEachStep) {
  const int index = GetParam();
  Store(PreffsManager::levelNumberCottonMode, index);
  Load();
  const std::vector<ObjectiveController*> steps = Chain(Level());
  for (ObjectiveController* step : steps) {
    const std::string where = step->gameObject().Path();
    RunUntil(Now() + 2.1f);  // the panel's button unlocks
    if (Manager().objectivePanel->activeSelf()) Manager().OnOkButtonObjectivePanel();
    ASSERT_TRUE(step->gameObject().activeInHierarchy()) << where;
    if (step == steps.back() || !HasTrigger(step->gameObject())) break;
    auto* trigger = step->gameObject().GetComponent<furrow::Collider>();
    Vehicle().transform().SetPosition(trigger->WorldShape().centre);
    ObjectiveController* next = step->nextObjective->GetComponent<ObjectiveController>();
    const float giveUp = Now() + 30;
    while (!next->gameObject().activeInHierarchy() && Now() < giveUp) world.RunFrame();
    ASSERT_TRUE(next->gameObject().activeInHierarchy()) << where;
    RunUntil(Now() + 2.1f);
    if (Manager().objectivePanel->activeSelf()) Manager().OnOkButtonObjectivePanel();
    world.RunFrame();
    EXPECT_EQ(world.camera().Viewpoint(), Manager().vehicleCamera.Get()) << "after " << where;
  }
}

// Range leaves out its end, so the indexes run from 0 to 14, and the cases carry the level names
// in the test output.
INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Range(0, kLevels),
                         [](const auto& info) { return LevelName(info.param); });

// Builds the union over the levels, so one level with a feature is enough. Harvester unloading is
// checked apart, because each of the three harvester levels has to have it.
TEST_F(LevelScene, EveryToolLoadCellAndStagingIsPlayedSomewhere) {
  Build();
  std::set<std::string> all;
  for (const furrow::Ref<furrow::GameObject>& level : Manager().gameplayLevels)
    for (const std::string& feature : Features(*level)) all.insert(feature);
  for (const char* feature : {"plougher",
                              "plainer",
                              "seed spreader",
                              "sprayer",
                              "water sprinkler",
                              "trolley",
                              "goats",
                              "horses",
                              "woods",
                              "grass logs",
                              "cotton logs",
                              "milk cans",
                              "PloughField",
                              "CottonSeeds",
                              "CottonGrown",
                              "growing crop",
                              "speed reducer",
                              "field arrow",
                              "opening cut-scene",
                              "between-steps cut-scene",
                              "closing cut-scene",
                              "trolley variants"})
    EXPECT_EQ(all.count(feature), 1u) << feature;
  for (int index = 10; index <= 12; ++index)
    EXPECT_EQ(Features(*Manager().gameplayLevels.at(index)).count("harvester unloading"), 1u)
        << LevelName(index);
}

// Level 06 opens on the horse trailers; the one in the colours of the chosen vehicle shows.
class TrolleyVariant : public LevelScene, public ::testing::WithParamInterface<int> {};

TEST_P(TrolleyVariant, TheHitchStepShowsTheChosenVehiclesTrailer) {
  const int vehicle = GetParam();
  Store(PreffsManager::levelNumberCottonMode, 5);
  Store(PreffsManager::tractorNumber, vehicle);
  Load();
  auto& first =
      *Manager().gameplayLevels.at(5)->GetComponent<LevelController>()->objectives.front();
  const auto& trolleys = first.GetComponent<ObjectiveController>()->trolleys;
  ASSERT_EQ(trolleys.size(), 3u);
  // Checks the hidden trailers too: for vehicle 1 the expected states are off, on, off.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(trolleys[i]->activeSelf(), i == vehicle) << i;
}

INSTANTIATE_TEST_SUITE_P(Vehicles, TrolleyVariant, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Vehicle" + std::to_string(info.param); });

// A cell drawn in the ground's own plane fights it for the same pixels, so the ground shows
// through and unworked ground cannot be told from worked: every cell lies above the ground
// and its worked look above the cell.
TEST_F(LevelScene, FieldCellsLieAboveTheGroundAndTheirWorkedLookAboveThem) {
  Build();
  const float ground = Object("/Ground").transform().position().y;
  for (const furrow::Ref<furrow::GameObject>& level : Manager().gameplayLevels)
    ForEachInTree(*level, [&](furrow::GameObject& go) {
      if (!go.CompareTag("PloughField") && !go.CompareTag("CottonSeeds") &&
          !go.CompareTag("CottonGrown") && !go.GetComponent<GrowingUpScript>())
        return;
      const float cell = go.transform().position().y;
      EXPECT_GE(cell, ground + 0.01f) << go.Path();
      for (furrow::Transform* look : go.transform().children()) {
        const auto& visual = look->gameObject().visual;
        if (visual && visual->shape == furrow::ShapeKind::Plane) {
          EXPECT_GE(look->position().y, cell + 0.01f) << look->gameObject().Path();
        }
      }
    });
}

// A field's fence leaves a headland to turn in at each end and room beside the outer cells
// for the tool to reach them, and no more: a fence twice the field's size has the player
// turning on grass, and one at the cells' edge has the tail in the fence at every turn.
TEST_F(LevelScene, EachFieldsFenceLeavesAHeadlandAndNoWasteland) {
  Build();
  int fields = 0;
  for (const furrow::Ref<furrow::GameObject>& level : Manager().gameplayLevels) {
    furrow::GameObject* field = world.Find("/Levels/" + level->name() + "/Field");
    if (!field) continue;
    ++fields;
    float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
    ForEachInTree(*field, [&](furrow::GameObject& go) {
      if (!field_cells::IsCell(go)) return;
      const furrow::Vector3 p = go.transform().position(), s = go.transform().lossyScale();
      low[0] = std::min(low[0], p.x - s.x / 2), high[0] = std::max(high[0], p.x + s.x / 2);
      low[1] = std::min(low[1], p.z - s.z / 2), high[1] = std::max(high[1], p.z + s.z / 2);
    });
    auto face = [&](const char* fence, bool x, float side) {
      const std::string path = "/Levels/" + level->name() + "/Field/Fence/" + fence;
      const furrow::Vector3 p = Object(path).transform().position();
      return (x ? p.x : p.z) + side * 0.1f;
    };
    const std::string where = level->name();
    const float west = low[0] - face("FenceWest", true, 1);
    const float east = face("FenceEast", true, -1) - high[0];
    const float north = face("FenceNorth", false, -1) - high[1];
    const float south = low[1] - face("FenceSouthEast", false, 1);
    for (float beside : {west, east}) {
      EXPECT_GE(beside, 1.5f) << where;
      EXPECT_LE(beside, 4) << where;
    }
    for (float headland : {north, south}) {
      EXPECT_GE(headland, 3.5f) << where;
      EXPECT_LE(headland, 7) << where;
    }
  }
  EXPECT_GT(fields, 0);
}

// Whatever hangs behind the tractor stops at a fence as the tractor does: backed into one, no
// tool or trailer passes through it (the loads ride on the trailer, above the fence).
class TowedThings : public LevelScene, public ::testing::WithParamInterface<int> {};

TEST_P(TowedThings, StopAtAFenceTheTractorIsBackedInto) {
  Store(PreffsManager::tractorNumber, GetParam());
  StartPlaying(0);
  // Level 01's field, backed into its north fence.
  const furrow::Vector3 fence =
      Object("/Levels/Level01/Field/Fence/FenceNorth").transform().position();
  const float fenceFace = fence.z - 0.1f;
  for (const char* thing :
       {"Trolley", "Plainer", "SeedSpreader", "Plougher", "Sprayer", "WaterSprinkler"}) {
    furrow::GameObject& towed = Object("/" + Vehicle().name() + "/" + thing);
    towed.SetActive(true);
    Vehicle().transform().SetPosition({fence.x, 0, fence.z - 9});
    Vehicle().transform().SetRotation(furrow::Quaternion::Euler(0, 180, 0));  // back to the fence
    Driving().currentSpeed = 0;
    for (int frame = 0; frame < 200; ++frame) {
      Driving().SetInputs({-1, 0, 0});
      world.RunFrame();
    }
    const furrow::Vector3 p = towed.transform().position();
    const furrow::Vector3 s = towed.transform().lossyScale();
    EXPECT_LE(p.z + s.z / 2, fenceFace + 0.05f) << thing;
    EXPECT_GT(p.z + s.z / 2, fenceFace - 0.5f) << thing << " reached the fence";
    towed.SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, TowedThings, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Vehicle" + std::to_string(info.param); });

// The level selection says what each level is, so a player knows a harvester level before
// choosing it.
TEST_F(LevelScene, TheLevelSelectionNamesEachLevelsJobAndTheHarvesterLevels) {
  ASSERT_TRUE(world.scenes().LoadNow("LevelSelection"));
  for (int index = 0; index < kLevels; ++index) {
    const std::string number = (index < 9 ? "0" : "") + std::to_string(index + 1);
    const std::string job = TextAt("/Canvas/LevelList/Content/CottonMode/Level" + number + "/Job");
    EXPECT_FALSE(job.empty()) << number;
    EXPECT_EQ(job == "HARVESTER", HarvesterLevel(index)) << number << ": " << job;
  }
}

TEST_F(LevelScene, CoinsRiseAndPayForTheGaragesVehicles) {
  Build();
  const std::vector<int> coins = Manager().coinsOnEachLevel;
  ASSERT_EQ(coins.size(), static_cast<std::size_t>(kLevels));
  for (std::size_t i = 1; i < coins.size(); ++i) EXPECT_GT(coins[i], coins[i - 1]) << i;
  // Summed while the level scene is still loaded; after the scene change only this number is
  // needed.
  const int earned = std::accumulate(coins.begin(), coins.end(), 0);

  ASSERT_TRUE(world.scenes().LoadNow("Inappurchase"));
  world.RunFrame();
  ASSERT_TRUE(InAppPurchase::instace);
  const std::vector<int>& prices = InAppPurchase::instace->Values;
  // Finishing each level once has to earn at least the sum of the listed prices.
  EXPECT_GE(earned, std::accumulate(prices.begin(), prices.end(), 0));
}

}  // namespace
}  // namespace level_test
