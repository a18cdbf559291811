#include "vehicle/driving_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/named_actions.h"
#include "engine/storage/prefs.h"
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

// The high view stands higher, farther back and looks down more steeply; the key or button
// switches it through the "camera view" action, and the choice is kept in the store for the
// next time the camera starts.
TEST_F(CameraFollow, TheHighViewIsSwitchedByItsActionAndRemembered) {
  world.RunFrame();
  const Vector3 low = Position();
  EXPECT_TRUE(world.actions().Run("camera view"));
  world.RunFrame();
  EXPECT_TRUE(camera->highView);
  EXPECT_EQ(world.prefs().GetInt(DrivingCamera::kViewKey), 1);
  EXPECT_NEAR(Position().y, low.y + camera->highViewRaise, 1e-4);
  EXPECT_NEAR(Position().x, low.x - camera->highViewBack, 1e-4);  // behind, facing +x
  // Down at the ground highViewAim ahead: 9 m above it and 16 + 14 m back along it.
  const float down =
      std::atan2(3 + camera->highViewRaise, 8 + camera->highViewBack + camera->highViewAim) *
      kRadToDeg;
  EXPECT_LT(AngleTo(Quaternion::Euler(down, 90, 0)), 0.1f);

  camera->gameObject().SetActive(false);
  camera->highView = false;
  camera->gameObject().SetActive(true);
  EXPECT_TRUE(camera->highView) << "read back from the store";
  camera->ToggleView();
  EXPECT_EQ(world.prefs().GetInt(DrivingCamera::kViewKey), 0);
  camera->gameObject().SetActive(false);
  EXPECT_FALSE(world.actions().Run("camera view")) << "only while the camera follows";
}

// A wall between the vehicle and where the camera would stand pulls the camera in ahead of
// it; the vehicle's own shapes and triggers do not.
TEST_F(CameraFollow, ASolidBehindTheVehiclePullsTheCameraInAheadOfIt) {
  physics_test::AddBox(vehicle->gameObject(), {2.4f, 2.6f, 4.6f}, false);
  GameObject& trigger = world.CreateObject("Zone");
  trigger.transform().SetPosition({4, 2, 5});
  physics_test::AddBox(trigger, {1, 4, 10}, true);
  world.RunFrame();
  ExpectNear(Position(), {2, 3, 5});

  GameObject& wall = world.CreateObject("Barn");
  wall.transform().SetPosition({5, 2, 5});  // 5 m behind the vehicle, its face at x = 5.5
  physics_test::AddBox(wall, {1, 6, 10}, false);
  world.RunFrame();
  EXPECT_GT(Position().x, 5.5f + camera->sightMargin - 0.01f) << "in front of the wall";
  EXPECT_LT(Position().x, 10) << "still behind the vehicle";
  EXPECT_GT(Position().y, 2.4f) << "above the roof";
}

// Looking ahead, the camera follows a point ahead of the vehicle along its heading, also in
// orbit mode, and the high view still looks down at the ground highViewAim ahead of the vehicle.
TEST_F(CameraFollow, LookingAheadItFollowsAPointAheadOfTheVehicle) {
  camera->lookAhead = 3;
  world.RunFrame();
  ExpectNear(Position(), {5, 3, 5});
  camera->orbitInThirdPerson = true;
  camera->orbitY = 90;
  world.RunFrame();
  ExpectNear(Position(), {13, 3, 13});  // about the point 3 m ahead
  camera->orbitInThirdPerson = false;
  camera->ToggleView();
  world.RunFrame();
  // 9 m up, 12 - 3 m behind the vehicle, so 9 + 14 m from the ground it looks at.
  EXPECT_LT(AngleTo(Quaternion::Euler(std::atan2(9.0f, 23.0f) * kRadToDeg, 90, 0)), 0.1f);
}

TEST_F(CameraFollow, WithoutALiveTargetItStaysPut) {
  world.RunFrame();
  Destroy(vehicle->gameObject());
  world.RunFrames(3);
  ExpectNear(Position(), {2, 3, 5});
}

}  // namespace
}  // namespace furrow
