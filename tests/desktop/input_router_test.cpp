#include "app/desktop/input_router.h"

#include <gtest/gtest.h>

#include <vector>

namespace furrow {
namespace {

struct KeyCase {
  const char* name;
  std::vector<SDL_Scancode> keys;
  float throttle, brake, steer;
};

// What the keys drive in every control mode, through the driving package's own mapping.
class KeyMappingTest : public ::testing::TestWithParam<ControlMode> {};

TEST_P(KeyMappingTest, KeysDriveTheVehicleInEveryMode) {
  const std::vector<KeyCase> cases = {
      {"nothing", {}, 0, 0, 0},
      {"up", {SDL_SCANCODE_UP}, 1, 0, 0},
      {"w", {SDL_SCANCODE_W}, 1, 0, 0},
      {"down reverses", {SDL_SCANCODE_DOWN}, -1, 0, 0},
      {"s", {SDL_SCANCODE_S}, -1, 0, 0},
      {"space brakes", {SDL_SCANCODE_SPACE}, 0, 1, 0},
      {"left", {SDL_SCANCODE_LEFT}, 0, 0, -1},
      {"d", {SDL_SCANCODE_D}, 0, 0, 1},
      {"up and a", {SDL_SCANCODE_UP, SDL_SCANCODE_A}, 1, 0, -1},
      {"left and right cancel", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0, 0},
      {"up and down cancel", {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, 0, 0, 0},
  };
  for (const KeyCase& c : cases) {
    HeldControls held;
    for (SDL_Scancode key : c.keys) ASSERT_TRUE(InputRouter::SetKey(held, key, true)) << c.name;
    DriveInputs out =
        MobileControls::Map(GetParam(), InputRouter::ToDevice(GetParam(), held), false);
    EXPECT_FLOAT_EQ(out.throttle, c.throttle) << c.name;
    EXPECT_FLOAT_EQ(out.brake, c.brake) << c.name;
    EXPECT_FLOAT_EQ(out.steer, c.steer) << c.name;
  }
}

std::string ModeName(const ::testing::TestParamInfo<ControlMode>& info) {
  static const char* const kNames[] = {"TouchButtons", "Tilt", "SteeringWheel", "Joystick"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyMappingTest,
                         ::testing::Values(ControlMode::TouchButtons, ControlMode::Tilt,
                                           ControlMode::SteeringWheel, ControlMode::Joystick),
                         ModeName);

TEST(DrivingControlsTest, AReleasedKeyStopsDrivingAndOtherKeysAreNotTaken) {
  HeldControls held;
  InputRouter::SetKey(held, SDL_SCANCODE_W, true);
  InputRouter::SetKey(held, SDL_SCANCODE_W, false);
  EXPECT_FALSE(InputRouter::SetKey(held, SDL_SCANCODE_Q, true));
  DriveInputs out = MobileControls::Map(
      ControlMode::TouchButtons, InputRouter::ToDevice(ControlMode::TouchButtons, held), false);
  EXPECT_FLOAT_EQ(out.throttle, 0);
}

TEST(DrivingControlsTest, AGamepadStickSteersInProportionAndTriggersDrive) {
  HeldControls held;
  held.stickX = 0.5f;
  held.forwardTrigger = 0.8f;
  DriveInputs wheel = MobileControls::Map(
      ControlMode::SteeringWheel, InputRouter::ToDevice(ControlMode::SteeringWheel, held), false);
  EXPECT_FLOAT_EQ(wheel.steer, 0.5f);
  EXPECT_FLOAT_EQ(wheel.throttle, 1);
  DriveInputs stick = MobileControls::Map(
      ControlMode::Joystick, InputRouter::ToDevice(ControlMode::Joystick, held), false);
  EXPECT_FLOAT_EQ(stick.throttle, 0.8f);
  held.stickX = 0.1f;  // a resting stick drifts a little
  EXPECT_FLOAT_EQ(
      MobileControls::Map(ControlMode::Tilt, InputRouter::ToDevice(ControlMode::Tilt, held), false)
          .steer,
      0);
}

}  // namespace
}  // namespace furrow
