#include <gtest/gtest.h>

#include <cmath>

#include "case_name.h"
#include "engine/core/log.h"
#include "physics/physics_support.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {
namespace {

using physics_test::FixedStep;

constexpr double kStep = 1.0 / 60.0;

class DrivingModel : public ::testing::Test {
 protected:
  DrivingModel() : world(FixedStep(kStep)) {
    GameObject& go = world.CreateObject("Tractor");
    go.transform().SetPosition({0, 0.5f, 0});
    body = &go.AddComponent<Rigidbody>();
    vehicle = &go.AddComponent<VehicleController>();
  }
  Vector3 Position() const { return vehicle->transform().position(); }
  // Runs frames for `seconds`, checking each frame's travel against the limit.
  void DriveFor(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
      Vector3 before = Position();
      world.RunFrame();
      float limit = std::max(vehicle->maxSpeed, 0.0f);
      ASSERT_LE(std::fabs(vehicle->currentSpeed), limit + 1e-4f);
      ASSERT_LE((Position() - before).Length(), limit / 3.6f * kStep + 1e-4f);
      ASSERT_FLOAT_EQ(Position().y, 0.5f);  // on the ground plane
    }
  }

  World world;
  Rigidbody* body;
  VehicleController* vehicle;
};

TEST_F(DrivingModel, FullThrottleRisesToTheMaximumSpeedAndNoFurther) {
  vehicle->maxSpeed = 15;
  vehicle->throttle = 1;
  DriveFor(5);
  EXPECT_NEAR(vehicle->currentSpeed, 15, 1e-4);
  EXPECT_GT(Position().z, 15);  // straight ahead
  vehicle->maxSpeed = 5;        // a speed reducer
  DriveFor(1);
  EXPECT_NEAR(vehicle->currentSpeed, 5, 1e-4);
}

TEST_F(DrivingModel, ReverseIsCappedByBothLimits) {
  vehicle->throttle = -1;
  vehicle->maxReverseSpeed = 8;
  DriveFor(4);
  EXPECT_NEAR(vehicle->currentSpeed, -8, 1e-4);
  vehicle->maxSpeed = 3;
  DriveFor(0.5);
  EXPECT_NEAR(vehicle->currentSpeed, -3, 1e-4);
  EXPECT_LT(Position().z, -5);
}

TEST_F(DrivingModel, AMaximumSpeedOfZeroStopsTheVehicleAtOnce) {
  vehicle->throttle = 1;
  vehicle->steer = 1;
  DriveFor(2);
  vehicle->maxSpeed = 0;
  Vector3 stopped = Position();
  Quaternion heading = vehicle->transform().rotation();
  DriveFor(1);
  EXPECT_EQ(Position(), stopped);
  EXPECT_EQ(vehicle->transform().rotation(), heading);  // no turning on the spot
  EXPECT_EQ(vehicle->currentSpeed, 0);
}

TEST_F(DrivingModel, DragSlowsTheVehicle) {
  vehicle->rollDeceleration = 0;
  vehicle->currentSpeed = 20;  // set by game code: the vehicle goes on from it
  DriveFor(1);
  EXPECT_NEAR(vehicle->currentSpeed, 20, 1e-3);  // no drag, no throttle: it keeps rolling
  body->drag = 2;
  DriveFor(1);
  // v / (1 + drag * dt) each step; the speed read at the 60th step has had 59 of them.
  EXPECT_NEAR(vehicle->currentSpeed, 20 / std::pow(1 + 2 * kStep, 59), 0.05);
  body->drag = 10;
  vehicle->throttle = 1;
  DriveFor(5);
  // Against a drag of 10, full throttle settles far below the maximum.
  EXPECT_LT(vehicle->currentSpeed, 3);
}

TEST_F(DrivingModel, AKinematicBodyIsNotDriven) {
  vehicle->throttle = 1;
  DriveFor(1);
  body->isKinematic = true;
  Vector3 frozen = Position();
  DriveFor(2);
  EXPECT_EQ(Position(), frozen);
  EXPECT_EQ(vehicle->currentSpeed, 0);
  body->isKinematic = false;
  DriveFor(1);
  EXPECT_GT(Position().z, frozen.z + 1);  // released, it starts from rest
  EXPECT_LT(vehicle->currentSpeed, 12.5f);
}

TEST_F(DrivingModel, InputsAreIgnoredWithoutControl) {
  vehicle->canControl = false;
  vehicle->throttle = 1;
  vehicle->steer = 1;
  DriveFor(1);
  EXPECT_EQ(Position(), (Vector3{0, 0.5f, 0}));
  vehicle->currentSpeed = 10;  // rolling, it neither steers nor speeds up
  DriveFor(1);
  EXPECT_NEAR(Position().x, 0, 1e-4);
  EXPECT_LT(vehicle->currentSpeed, 10);
}

TEST_F(DrivingModel, SteeringRightTurnsRightAndBrakingStops) {
  vehicle->throttle = 1;
  vehicle->steer = 0.5f;
  DriveFor(2);
  EXPECT_GT(Position().x, 1);
  EXPECT_GT(vehicle->transform().forward().x, 0.3f);
  vehicle->throttle = 0;
  vehicle->steer = 0;
  vehicle->brake = 1;
  DriveFor(1.5);
  EXPECT_EQ(vehicle->currentSpeed, 0);
}

TEST_F(DrivingModel, InputsOutOfRangeOrNotNumbersAreTamed) {
  vehicle->throttle = 40;
  vehicle->steer = std::nanf("");
  DriveFor(1);
  // One second of full throttle, in km/h.
  EXPECT_NEAR(vehicle->currentSpeed, vehicle->acceleration * 3.6f, 1e-3);
  EXPECT_NEAR(Position().x, 0, 1e-4);
}

TEST_F(DrivingModel, SpeedsAreReadAndWrittenInKilometresAnHour) {
  vehicle->maxSpeed = 36;  // 10 m/s
  vehicle->throttle = 1;
  DriveFor(6);
  EXPECT_NEAR(vehicle->currentSpeed, 36, 1e-3);
  float z = Position().z;
  DriveFor(1);
  EXPECT_NEAR(Position().z - z, 10, 1e-2);
  // Written by game code: 18 km/h is 5 m/s from the next step on.
  vehicle->throttle = 0;
  vehicle->rollDeceleration = 0;
  vehicle->currentSpeed = 18;
  z = Position().z;
  DriveFor(1);
  EXPECT_NEAR(Position().z - z, 5, 1e-2);
  EXPECT_NEAR(vehicle->currentSpeed, 18, 1e-3);
}

TEST_F(DrivingModel, TheWheelsFollowTheSteeringAndComeBackWhenLetGo) {
  // At a standstill the wheels turn but the vehicle does not.
  vehicle->steer = 1;
  DriveFor(0.2);
  EXPECT_NEAR(vehicle->steerPosition(), 0.2f * vehicle->steerRate, 0.03f);
  DriveFor(0.4);
  EXPECT_EQ(vehicle->steerPosition(), 1);
  EXPECT_EQ(vehicle->transform().rotation(), Quaternion::Identity());
  // Driving, it turns; let go, the wheels come back and it runs straight on.
  vehicle->throttle = 1;
  DriveFor(1);
  EXPECT_GT(vehicle->transform().forward().x, 0.1f);
  vehicle->steer = 0;
  DriveFor(1 / vehicle->steerReturnRate + 0.05);
  EXPECT_EQ(vehicle->steerPosition(), 0);
  Vector3 heading = vehicle->transform().forward();
  DriveFor(1);
  EXPECT_NEAR(vehicle->transform().forward().x, heading.x, 1e-5);
}

// Driven into a fence at an angle, the vehicle slides along it at a crawl and turns away when
// steered, instead of stalling against it until it reverses.
TEST_F(DrivingModel, AgainstAWallItSlidesAlongAndCanSteerAway) {
  physics_test::AddBox(vehicle->gameObject(), {2.4f, 2.6f, 4.6f}, false);
  GameObject& wall = world.CreateObject("Fence");
  wall.transform().SetPosition({-4, 0.5f, 0});
  physics_test::AddBox(wall, {0.2f, 1.2f, 60}, false);
  // Heading 60 degrees to the left of straight on, toward the fence.
  vehicle->transform().SetRotation(Quaternion::Euler(0, -60, 0));
  vehicle->throttle = 1;
  DriveFor(3);
  const Vector3 pressed = Position();
  EXPECT_LT(pressed.x, -1.2f) << "it reached the fence";
  EXPECT_GT(std::fabs(vehicle->currentSpeed), 5) << "the wheels keep turning";
  DriveFor(1);
  EXPECT_GT(Position().z, pressed.z + 1) << "it slides along the fence";

  vehicle->steer = 1;  // away from the fence
  DriveFor(2);
  const Vector3 f = vehicle->transform().forward();
  EXPECT_GT(std::atan2(f.x, f.z) * kRadToDeg, 0) << "it turned to face away from the fence";
  vehicle->steer = 0;
  const float fromTheFence = Position().x;
  DriveFor(2);
  EXPECT_GT(Position().x, fromTheFence + 3) << "and drives off at speed";
}

// A vehicle turns about its pivot (its rear axle, or wherever the template puts it): that point
// moves along the heading, never sideways, so the tail does not swing into a fence.
class TurnPivot : public DrivingModel, public ::testing::WithParamInterface<float> {};

TEST_P(TurnPivot, TheFixedAxleNeverSlipsSideways) {
  vehicle->pivotAhead = GetParam();
  vehicle->throttle = 1;
  vehicle->steer = 1;
  float turned = 0;
  for (int i = 0; i < 240; ++i) {
    const Transform& t = vehicle->transform();
    const Vector3 right = t.right();
    const Vector3 axle = t.position() + t.forward() * GetParam();
    const float before = std::atan2(t.forward().x, t.forward().z);
    world.RunFrame();
    const Vector3 moved = t.position() + t.forward() * GetParam() - axle;
    ASSERT_LT(std::fabs(Vector3::Dot(moved, right)), 2e-3f) << "frame " << i;
    turned += std::remainder(std::atan2(t.forward().x, t.forward().z) - before, 2 * kPi);
  }
  EXPECT_GT(turned * kRadToDeg, 90) << "it did turn";
}

INSTANTIATE_TEST_SUITE_P(Axles, TurnPivot, ::testing::Values(-0.9f, 0.0f, 1.4f),
                         [](const auto& info) {
                           return "At" + furrow::testing_support::CaseNumber(info.param) + "m";
                         });

TEST(DrivingModelSetup, AVehicleWithoutARigidBodySaysSoOnce) {
  ScopedLogCapture log;
  World world;
  world.CreateObject("Tractor").AddComponent<VehicleController>().throttle = 1;
  world.RunFrames(5);
  int lines = 0;
  for (const LogLine& line : log->Lines())
    if (line.text.find("has no Rigidbody") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace furrow
