#include "vehicle/driving_camera.h"

#include <gtest/gtest.h>

#include "physics/physics_support.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << "x";
  EXPECT_NEAR(a.y, b.y, 1e-4) << "y";
  EXPECT_NEAR(a.z, b.z, 1e-4) << "z";
}

class CameraFollow : public ::testing::Test {
 protected:
  CameraFollow() {
    GameObject& car = world.CreateObject("Tractor");
    car.transform().SetPositionAndRotation({10, 0, 5}, Quaternion::Euler(0, 90, 0));  // facing +x
    car.AddComponent<Rigidbody>().isKinematic = true;
    vehicle = &car.AddComponent<VehicleController>();
    camera = &world.CreateObject("VehicleCamera").AddComponent<DrivingCamera>();
    camera->target = vehicle;
    camera->distance = 8;
    camera->height = 3;
    camera->pitchAngle = 10;
  }
  Vector3 Position() const { return camera->transform().position(); }
  float AngleTo(Quaternion q) const { return Quaternion::Angle(camera->transform().rotation(), q); }

  World world;
  VehicleController* vehicle;
  DrivingCamera* camera;
};

TEST_F(CameraFollow, StandsBehindAndAboveLookingAlongTheHeadingWithThePitch) {
  world.RunFrame();
  ExpectNear(Position(), {2, 3, 5});
  EXPECT_LT(AngleTo(Quaternion::Euler(10, 90, 0)), 0.01f);
  vehicle->transform().SetPosition({20, 0, 5});  // LateUpdate follows where it went this frame
  world.RunFrame();
  ExpectNear(Position(), {12, 3, 5});
}

TEST_F(CameraFollow, OrbitAnglesCountOnlyInOrbitMode) {
  camera->orbitX = 30;
  camera->orbitY = 90;
  world.RunFrame();
  ExpectNear(Position(), {2, 3, 5});
  camera->orbitInThirdPerson = true;
  world.RunFrame();
  // The view turns 90 degrees right of the heading (it faces -z), so the camera stands on +z,
  // raised 30 degrees about the vehicle and tilted down as much more.
  ExpectNear(Position(), {10, 3 + 8 * 0.5f, 5 + 8 * std::cos(30 * kDegToRad)});
  EXPECT_LT(AngleTo(Quaternion::Euler(40, 180, 0)), 0.01f);
}

TEST_F(CameraFollow, WithoutALiveTargetItStaysPut) {
  world.RunFrame();
  Destroy(vehicle->gameObject());
  world.RunFrames(3);
  ExpectNear(Position(), {2, 3, 5});
}

}  // namespace
}  // namespace furrow
