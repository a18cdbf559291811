#include "vehicle/autopilot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "case_name.h"
#include "engine/navigation/level_route.h"
#include "engine/physics/box_collider.h"
#include "physics/physics_support.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {
namespace {

using physics_test::FixedStep;

class AutopilotDrive : public ::testing::Test {
 protected:
  AutopilotDrive() : world(FixedStep(1.0 / 60.0)) {
    GameObject& go = world.CreateObject("Tractor");
    body = &go.AddComponent<Rigidbody>();
    body->drag = 0.05f;
    vehicle = &go.AddComponent<VehicleController>();
    pilot.SetVehicle(vehicle);
  }
  // Frames until arrival (or the limit); each frame may first run `during`.
  double Drive(Vector3 target, float radius, double limit,
               const std::function<void(double)>& during = nullptr) {
    pilot.DriveTo(target, radius);
    double t = 0;
    while (t < limit) {
      if (during) during(t);
      if (pilot.Tick() == Autopilot::Status::Arrived) return t;
      world.RunFrame();
      t += 1.0 / 60.0;
    }
    return -1;
  }
  float DistanceTo(Vector3 target) const {
    Vector3 d = target - vehicle->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  World world;
  Rigidbody* body;
  VehicleController* vehicle;
  Autopilot pilot;
};

class AutopilotTargets : public AutopilotDrive, public ::testing::WithParamInterface<Vector3> {};

TEST_P(AutopilotTargets, ReachesThePoint) {
  Vector3 target = GetParam();
  double t = Drive(target, 1.5f, 60);
  ASSERT_GE(t, 0) << "still " << DistanceTo(target) << " away";
  EXPECT_LE(DistanceTo(target), 1.5f);
  // Braking on arrival brings it to rest close by.
  for (int i = 0; i < 180; ++i) {
    pilot.Tick();
    world.RunFrame();
  }
  EXPECT_EQ(vehicle->currentSpeed, 0);
  EXPECT_LE(DistanceTo(target), 6);
}

INSTANTIATE_TEST_SUITE_P(Places, AutopilotTargets,
                         ::testing::Values(Vector3{0, 0, 80}, Vector3{0, 0, -30}, Vector3{3, 0, 1},
                                           Vector3{-2, 0, 0.5f}, Vector3{-60, 0, 25},
                                           Vector3{150, 0, -150}, Vector3{0, 0, -4}),
                         [](const auto& info) {
                           using furrow::testing_support::CaseNumber;
                           return "X" + CaseNumber(info.param.x) + "Z" + CaseNumber(info.param.z);
                         });

TEST_F(AutopilotDrive, CopesWithASpeedCutAndAFreeze) {
  Vector3 target{0, 0, 200};
  bool cut = false;
  float fastest = 0;
  double t = Drive(target, 2, 60, [&](double now) {
    if (cut) fastest = std::max(fastest, std::fabs(vehicle->currentSpeed));
    if (now > 2 && !cut) {
      vehicle->maxSpeed = 20;  // a speed reducer zone
      cut = true;
    }
    body->isKinematic = now > 4 && now < 6;           // frozen for two seconds
    vehicle->canControl = !(now > 6.5 && now < 7.5);  // then out of the player's hands
  });
  ASSERT_GE(t, 0);
  EXPECT_LE(fastest, 20.0f);
  EXPECT_GT(t, 10);  // 200 units at no more than 20 a second, less the stops
}

TEST_F(AutopilotDrive, KeepsToTheLevelsRoadWhenOneIsActive) {
  // A road that runs north and then east, into a trigger: the straight line to the trigger
  // would cut across the corner (through whatever lies there).
  GameObject& level = world.CreateObject("Level");
  GameObject& yard = world.CreateObject("Yard", &level.transform());
  yard.transform().SetPosition({30, 0, 30});
  auto& trigger = yard.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.SetSize({6, 4, 6});
  auto& route = level.AddComponent<LevelRoute>();
  route.points = {RoutePoint{{0, 0, 0}}, RoutePoint{{0, 0, 30}}, RoutePoint{{30, 0, 30}}};
  route.points.back().trigger = &trigger;
  ASSERT_EQ(LevelRoute::Active(), &route);

  float nearestCorner = 1e9f;
  double t = Drive({30, 0, 30}, 1.5f, 60, [&](double) {
    nearestCorner = std::min(nearestCorner, DistanceTo({0, 0, 30}));
  });
  ASSERT_GE(t, 0);
  EXPECT_LE(nearestCorner, 6.0f) << "it cut the corner";

  // A level's road goes with its level.
  Destroy(level);
  world.RunFrame();
  EXPECT_EQ(LevelRoute::Active(), nullptr);
}

TEST_F(AutopilotDrive, ReportsAMissingVehicleAndStaysIdleUntilAsked) {
  EXPECT_EQ(pilot.Tick(), Autopilot::Status::Idle);
  Destroy(vehicle->gameObject());
  pilot.DriveTo({0, 0, 10}, 1);
  EXPECT_EQ(pilot.Tick(), Autopilot::Status::NoVehicle);
}

}  // namespace
}  // namespace furrow
