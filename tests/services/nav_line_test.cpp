/*
 * Checks how a walking agent covers ground over simulated time and how a line renderer treats
 * indices outside its points. The agent tests set a destination, let the world run for some
 * seconds, then compare the distance left with what the speed allows. The line test pairs each
 * rejected write with a read of the same index and a search of the captured log.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/visual/line_renderer.h"
#include "services_fixture.h"

namespace furrow::services_test {
namespace {

TEST_F(ServicesTest, AnAgentWalksStraightOnTheGroundAndArrives) {
  Load(R"([{"name": "Horse", "position": [0, 0.5, 0],
            "components": [{"type": "NavMeshAgent", "speed": 2}]}])");
  NavMeshAgent& agent = Get<NavMeshAgent>("/Horse");
  Transform& horse = agent.transform();
  // The target is 2.5 higher than the horse, yet the distance is sqrt(36 + 64) = 10: height is
  // left out.
  ASSERT_TRUE(agent.SetDestination({6, 3, 8}));  // 10 m away on the ground
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 10);

  world.RunFor(2.5);
  EXPECT_NEAR(agent.remainingDistance(), 5, 0.05);
  EXPECT_FLOAT_EQ(horse.position().y, 0.5f);  // keeps to the ground it walks on
  EXPECT_NEAR(Vector3::Dot(horse.forward(), Vector3{0.6f, 0, 0.8f}), 1, 1e-4);
  EXPECT_FALSE(agent.arrived());

  // Stopping keeps the destination, so once released the agent finishes the walk without a new
  // SetDestination call.
  agent.isStopped = true;
  world.RunFor(1);
  EXPECT_NEAR(agent.remainingDistance(), 5, 0.05);

  agent.isStopped = false;
  world.RunFor(4);
  EXPECT_TRUE(agent.arrived());
  EXPECT_NEAR(horse.position().x, 6, 1e-4);
  EXPECT_NEAR(horse.position().z, 8, 1e-4);
}

TEST_F(ServicesTest, AnAgentStopsAtItsStoppingDistance) {
  NavMeshAgent& agent = world.CreateObject("Dog").AddComponent<NavMeshAgent>();
  agent.stoppingDistance = 1;
  agent.SetDestination({0, 0, 4});
  world.RunFor(5);
  EXPECT_TRUE(agent.arrived());
  // The distance is measured to the destination itself, so the stopping distance is what remains.
  EXPECT_NEAR(agent.remainingDistance(), 1, 1e-3);
}

TEST_F(ServicesTest, LineIndicesAreCheckedAndReportedWithTheObject) {
  Load(R"([{"name": "Route", "components": [
    {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 0]]}]}])");
  LineRenderer& line = Get<LineRenderer>("/Route");
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_TRUE(line.SetPosition(1, {5, 0, 5}));
  EXPECT_EQ(line.GetPosition(1), (Vector3{5, 0, 5}));

  // With two points the valid indices are 0 and 1, so 2 is the first one past the end.
  for (int bad : {-1, 2, 100}) {
    SCOPED_TRACE(bad);
    log->Clear();
    EXPECT_FALSE(line.SetPosition(bad, {9, 9, 9}));
    EXPECT_EQ(line.GetPosition(bad), Vector3::Zero());
    EXPECT_TRUE(log->ContainsError("LineRenderer.SetPosition on /Route: index " +
                                   std::to_string(bad) + " is outside the line's 2 points"));
  }
  EXPECT_EQ(line.positions(), (std::vector<Vector3>{{0, 0, 0}, {5, 0, 5}}));

  line.SetPositionCount(-3);
  EXPECT_EQ(line.positionCount(), 0);
  EXPECT_TRUE(log->ContainsError("positionCount -3 is negative"));
}

}  // namespace
}  // namespace furrow::services_test
