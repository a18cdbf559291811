#include "vehicle/vehicle_wheels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/physics_support.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {
namespace {

using physics_test::FixedStep;

constexpr double kStep = 0.02;

// Angle of a wheel's roll about its axle, from where its top has gone (positive rolling
// forwards), and its heading about the vertical.
float RollOf(const Transform& wheel) {
  Vector3 top = wheel.localRotation() * Vector3::Up();
  Vector3 axle = wheel.localRotation() * Vector3::Right();
  Vector3 ahead = Vector3::Cross(axle, Vector3::Up());
  return std::atan2(Vector3::Dot(top, ahead), top.y) * kRadToDeg;
}
float HeadingOf(const Transform& wheel) {
  Vector3 axle = wheel.localRotation() * Vector3::Right();
  return std::atan2(-axle.z, axle.x) * kRadToDeg;
}

TEST(VehicleWheels, RollWithTheDistanceDrivenAndTheFrontOnesSteer) {
  World world(FixedStep(kStep));
  GameObject& go = world.CreateObject("Tractor");
  go.AddComponent<Rigidbody>();
  auto& vehicle = go.AddComponent<VehicleController>();
  GameObject& front = world.CreateObject("Front", &go.transform());
  GameObject& rear = world.CreateObject("Rear", &go.transform());
  auto& wheels = go.AddComponent<VehicleWheels>();
  wheels.steeredWheels = {Ref<Transform>(&front.transform())};
  wheels.steeredRadius = 0.5f;
  wheels.otherWheels = {Ref<Transform>(&rear.transform())};
  wheels.otherRadius = 1;
  world.RunFrame();

  // Placed by a cut-scene far away: that is no driving.
  go.transform().SetPosition({0, 0, 100});
  world.RunFrame();
  EXPECT_EQ(wheels.otherRoll(), 0);

  // Rolling at 18 km/h (5 m/s) for a fifth of a second: one metre, straight on.
  vehicle.rollDeceleration = 0;
  vehicle.currentSpeed = 18;
  for (int i = 0; i < 10; ++i) world.RunFrame();
  EXPECT_NEAR(go.transform().position().z - 100, 1, 1e-3);
  EXPECT_NEAR(RollOf(rear.transform()), 1 / 1.0f * kRadToDeg, 0.1f);
  EXPECT_NEAR(RollOf(front.transform()), 1 / 0.5f * kRadToDeg, 0.1f);
  EXPECT_NEAR(HeadingOf(front.transform()), 0, 1e-3);

  // Steering right: the front wheels turn right by the steering's share of their lock.
  vehicle.steer = 1;
  for (int i = 0; i < 50; ++i) world.RunFrame();
  EXPECT_NEAR(HeadingOf(front.transform()), vehicle.maxSteerAngle, 0.01f);
  EXPECT_NEAR(HeadingOf(rear.transform()), 0, 1e-3);
  // Reversing rolls them back.
  float before = wheels.otherRoll();
  vehicle.steer = 0;
  vehicle.currentSpeed = -3.6f;
  for (int i = 0; i < 5; ++i) world.RunFrame();
  EXPECT_LT(wheels.otherRoll(), before);
}

}  // namespace
}  // namespace furrow
