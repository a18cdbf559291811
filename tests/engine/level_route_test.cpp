#include "engine/navigation/level_route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_loader.h"

namespace furrow {
namespace {

// A level of two steps: a shed trigger on the road, then a field entry behind a gate.
constexpr const char* kLevel = R"({"format": 1, "objects": [
  {"name": "Level", "components": [{"type": "LevelRoute", "points": [
     {"position": [0, 0, 0]},
     {"position": [0, 0, 20], "trigger": "/Level/Shed"},
     {"position": [20, 0, 20]},
     {"position": [20, 0, 40]},
     {"position": [20, 0, 50], "trigger": "/Level/Field/Entry"}]}],
   "children": [
     {"name": "Shed", "position": [0, 0, 20],
      "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6]}]},
     {"name": "Field", "active": false, "children": [
       {"name": "Entry", "position": [20, 0, 50],
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 10]}]}]}]}]})";

class LevelRouteTest : public ::testing::Test {
 protected:
  LevelRouteTest() {
    SceneLoader loader(world.contentDir());
    SceneBuilder(world).BuildScene(*loader.ReadSceneText(kLevel, "level.json"));
    route = world.Find("/Level")->GetComponent<LevelRoute>();
  }
  World world;
  LevelRoute* route = nullptr;
};

TEST_F(LevelRouteTest, LegsRunFromTriggerToTriggerAndTheCurrentOneFollowsTheSteps) {
  ASSERT_EQ(LevelRoute::Active(), route);
  ASSERT_EQ(route->legCount(), 2);
  EXPECT_EQ(route->Leg(0), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 20}}));
  EXPECT_EQ(route->Leg(1),
            (std::vector<Vector3>{{0, 0, 20}, {20, 0, 20}, {20, 0, 40}, {20, 0, 50}}));
  EXPECT_EQ(route->LegTrigger(1), world.Find("/Level/Field/Entry")->GetComponent<Collider>());
  for (int outside : {-1, 2}) {
    EXPECT_TRUE(route->Leg(outside).empty());
    EXPECT_EQ(route->LegTrigger(outside), nullptr);
  }

  EXPECT_EQ(route->CurrentLeg(), 0);
  world.Find("/Level/Shed")->SetActive(false);  // the first step is done
  EXPECT_EQ(route->CurrentLeg(), -1);
  world.Find("/Level/Field")->SetActive(true);  // the next step begins
  EXPECT_EQ(route->CurrentLeg(), 1);

  world.Find("/Level")->SetActive(false);
  EXPECT_EQ(LevelRoute::Active(), nullptr);
}

TEST_F(LevelRouteTest, AheadAndRoadBetweenKeepToTheRoad) {
  // Placed by the gate after the first step: the corner is behind, the field ahead.
  EXPECT_EQ(route->Ahead(1, {19, 0, 25}), (std::vector<Vector3>{{20, 0, 40}, {20, 0, 50}}));
  // On a shared point, that point counts as passed.
  EXPECT_EQ(route->Ahead(1, {20, 0, 20}), (std::vector<Vector3>{{20, 0, 40}, {20, 0, 50}}));
  EXPECT_EQ(route->Ahead(0, {0, 0, -5}), (std::vector<Vector3>{{0, 0, 20}}));

  // Out of the field and back to the shed: round the corner, not across the fields.
  EXPECT_EQ(route->RoadBetween({20, 0, 48}, {1, 0, 18}),
            (std::vector<Vector3>{{20, 0, 40}, {20, 0, 20}, {0, 0, 20}, {1, 0, 18}}));
  EXPECT_EQ(route->RoadBetween({1, 0, 2}, {20, 0, 50}),
            (std::vector<Vector3>{{0, 0, 20}, {20, 0, 20}, {20, 0, 40}, {20, 0, 50}}));
  EXPECT_EQ(route->RoadBetween({1, 0, 2}, {-1, 0, 8}), (std::vector<Vector3>{{-1, 0, 8}}));
}

}  // namespace
}  // namespace furrow
