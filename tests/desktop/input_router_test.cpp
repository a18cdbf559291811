/*
 * Checks how held keys, a gamepad's stick and trigger and the phone's tilt turn into throttle,
 * brake and steering. The tests fill a HeldControls, by key name or by setting its fields, and
 * most of them pass it through InputRouter::ToDevice and then MobileControls::Map, so the two
 * steps are tested as a pair. Both steps must be given the same control mode. The key table runs
 * once for each listed mode and expects the same result in all of them.
 */
#include "app/frontend/input_router.h"

#include <gtest/gtest.h>

#include <vector>

namespace furrow {
namespace {

struct KeyCase {
  const char* name;
  std::vector<std::string_view> keys;
  // Throttle is signed, with -1 for reverse, and the brake is a value of its own. Steering runs
  // from -1 for left to 1 for right.
  float throttle, brake, steer;
};

// What the keys drive in every control mode, through the driving package's own mapping.
class KeyMappingTest : public ::testing::TestWithParam<ControlMode> {};

TEST_P(KeyMappingTest, KeysDriveTheVehicleInEveryMode) {
  const std::vector<KeyCase> cases = {
      {"nothing", {}, 0, 0, 0},
      {"up", {"Up"}, 1, 0, 0},
      {"w", {"W"}, 1, 0, 0},
      {"down reverses", {"Down"}, -1, 0, 0},
      {"s", {"S"}, -1, 0, 0},
      {"space brakes", {"Space"}, 0, 1, 0},
      {"left", {"Left"}, 0, 0, -1},
      {"d", {"D"}, 0, 0, 1},
      {"up and a", {"Up", "A"}, 1, 0, -1},
      {"left and right cancel", {"Left", "Right"}, 0, 0, 0},
      {"up and down cancel", {"Up", "Down"}, 0, 0, 0},
  };
  for (const KeyCase& c : cases) {
    // Each case starts with nothing held, so a key from the case before cannot leak into it.
    HeldControls held;
    for (std::string_view key : c.keys) ASSERT_TRUE(InputRouter::SetKey(held, key, true)) << c.name;
    DriveInputs out =
        MobileControls::Map(GetParam(), InputRouter::ToDevice(GetParam(), held), false);
    EXPECT_FLOAT_EQ(out.throttle, c.throttle) << c.name;
    EXPECT_FLOAT_EQ(out.brake, c.brake) << c.name;
    EXPECT_FLOAT_EQ(out.steer, c.steer) << c.name;
  }
}

std::string ModeName(const ::testing::TestParamInfo<ControlMode>& info) {
  // Indexed by the enum's number, so the names must stand in the order of ControlMode, and a new
  // mode needs an entry here. GoogleTest accepts only letters, digits and underscores in these
  // names, and they must differ.
  static const char* const kNames[] = {"TouchButtons", "Tilt", "SteeringWheel", "Joystick"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyMappingTest,
                         ::testing::Values(ControlMode::TouchButtons, ControlMode::Tilt,
                                           ControlMode::SteeringWheel, ControlMode::Joystick),
                         ModeName);

TEST(DrivingControlsTest, AReleasedKeyStopsDrivingAndOtherKeysAreNotTaken) {
  HeldControls held;
  InputRouter::SetKey(held, "W", true);
  InputRouter::SetKey(held, "W", false);
  // A name that is bound to nothing returns false, which tells the caller that the key was not
  // used.
  EXPECT_FALSE(InputRouter::SetKey(held, "", true));
  DriveInputs out = MobileControls::Map(
      ControlMode::TouchButtons, InputRouter::ToDevice(ControlMode::TouchButtons, held), false);
  EXPECT_FLOAT_EQ(out.throttle, 0);
}

// W given to the brake stops driving forward; Up, still bound, drives.
TEST(DrivingControlsTest, KeysDriveThroughThePlayersBindings) {
  PlayerSettings bindings;
  std::string why;
  // By default W drives forward, as the table above shows. Forward is cut down to Up first, so W
  // does not serve two actions once Brake takes it.
  ASSERT_TRUE(bindings.Bind(PlayerAction::Forward, {"Up"}, why)) << why;
  ASSERT_TRUE(bindings.Bind(PlayerAction::Brake, {"Space", "W"}, why)) << why;
  HeldControls held;
  ASSERT_TRUE(InputRouter::SetKey(held, "W", true, bindings));
  EXPECT_TRUE(held.brake);
  EXPECT_FALSE(held.forward);
  ASSERT_TRUE(InputRouter::SetKey(held, "Up", true, bindings));
  EXPECT_TRUE(held.forward);
}

TEST(DrivingControlsTest, AGamepadStickSteersInProportionAndTriggersDrive) {
  HeldControls held;
  held.stickX = 0.5f;
  held.forwardTrigger = 0.8f;
  DriveInputs wheel = MobileControls::Map(
      ControlMode::SteeringWheel, InputRouter::ToDevice(ControlMode::SteeringWheel, held), false);
  EXPECT_FLOAT_EQ(wheel.steer, 0.5f);
  // The steering wheel mode turns a trigger held at 0.8 into full throttle, while the joystick
  // mode below keeps the 0.8.
  EXPECT_FLOAT_EQ(wheel.throttle, 1);
  DriveInputs stick = MobileControls::Map(
      ControlMode::Joystick, InputRouter::ToDevice(ControlMode::Joystick, held), false);
  EXPECT_FLOAT_EQ(stick.throttle, 0.8f);
  // A deflection of 0.1 must give exactly 0, yet 0.5 came through above as 0.5, so the small range
  // that is ignored does not shrink larger values.
  held.stickX = 0.1f;  // a resting stick drifts a little
  EXPECT_FLOAT_EQ(
      MobileControls::Map(ControlMode::Tilt, InputRouter::ToDevice(ControlMode::Tilt, held), false)
          .steer,
      0);
}

// The phone's roll steers in the tilt mode, in proportion, and adds to the keys; other modes
// leave it alone.
TEST(DrivingControlsTest, ThePhonesTiltSteersTheTiltMode) {
  HeldControls held;
  // Half of the full tilt angle gives half steering, whatever that angle is set to.
  held.tiltDegrees = MobileControls::kFullTiltDegrees / 2;
  EXPECT_FLOAT_EQ(
      MobileControls::Map(ControlMode::Tilt, InputRouter::ToDevice(ControlMode::Tilt, held), false)
          .steer,
      0.5f);
  EXPECT_FLOAT_EQ(
      MobileControls::Map(ControlMode::SteeringWheel,
                          InputRouter::ToDevice(ControlMode::SteeringWheel, held), false)
          .steer,
      0);
  // The tilt is still held, so its 0.5 and the key's -1 add up to -0.5.
  InputRouter::SetKey(held, "Left", true);
  EXPECT_FLOAT_EQ(
      MobileControls::Map(ControlMode::Tilt, InputRouter::ToDevice(ControlMode::Tilt, held), false)
          .steer,
      -0.5f);
}

}  // namespace
}  // namespace furrow
