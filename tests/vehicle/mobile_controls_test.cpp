/*
 * Checks how device input becomes throttle, brake and steer under each control mode. A table of
 * cases goes through the three-argument Map, which is handed the mode and pedal state directly and
 * so needs no world. The later tests use the one-argument Map and SetMode, which work on a static
 * current mode and the registered pedal, so what one test sets can carry over to the next.
 */
#include "vehicle/mobile_controls.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "vehicle/on_screen_pedal.h"

namespace furrow {
namespace {

struct MappingCase {
  const char* name;
  ControlMode mode;
  DeviceInput input;
  bool pedal;
  DriveInputs expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// MappingCase; without it a failure would print the struct's raw bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class ControlMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ControlMapping, GivesTheInputsTheModeImplies) {
  const MappingCase& c = GetParam();
  DriveInputs got = MobileControls::Map(c.mode, c.input, c.pedal);
  // A NaN compares unequal to everything, so one leaking through Map fails here.
  EXPECT_FLOAT_EQ(got.throttle, c.expected.throttle);
  EXPECT_FLOAT_EQ(got.brake, c.expected.brake);
  EXPECT_FLOAT_EQ(got.steer, c.expected.steer);
}

using M = ControlMode;
// Expected values are throttle, brake, steer. Tilt 15 gives 0.5 and -80 is held at -1; wheel 45
// gives 0.25 and -360 is held at -1. Joystick mode takes throttle from joystickY, so -0.6 wins
// over both accelerate and the pedal, while 4 is cut to 1 and a NaN axis counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlMapping,
    ::testing::Values(
        MappingCase{"ButtonsSteerLeft",
                    M::TouchButtons,
                    {.accelerate = true, .left = true},
                    false,
                    {1, 0, -1}},
        MappingCase{"ButtonsBothSidesCancel",
                    M::TouchButtons,
                    {.left = true, .right = true},
                    false,
                    {0, 0, 0}},
        MappingCase{"ButtonsIgnoreTheWheel", M::TouchButtons, {.wheelAngle = 90}, false, {0, 0, 0}},
        MappingCase{"PedalGivesThrottle", M::TouchButtons, {}, true, {1, 0, 0}},
        MappingCase{"ReverseAndBrake",
                    M::TouchButtons,
                    {.reverse = true, .brake = true},
                    false,
                    {-1, 1, 0}},
        MappingCase{"TiltHalfway", M::Tilt, {.right = true, .tilt = 15}, true, {1, 0, 0.5f}},
        MappingCase{"TiltPastFull", M::Tilt, {.tilt = -80}, false, {0, 0, -1}},
        MappingCase{"WheelQuarterTurn",
                    M::SteeringWheel,
                    {.left = true, .wheelAngle = 45},
                    false,
                    {0, 0, 0.25f}},
        MappingCase{"WheelWithPedal", M::SteeringWheel, {.wheelAngle = -360}, true, {1, 0, -1}},
        MappingCase{"JoystickAxes",
                    M::Joystick,
                    {.accelerate = true, .joystickX = 0.3f, .joystickY = -0.6f},
                    true,
                    {-0.6f, 0, 0.3f}},
        MappingCase{"JoystickNotANumber",
                    M::Joystick,
                    {.brake = true, .joystickX = std::nanf(""), .joystickY = 4},
                    false,
                    {1, 1, 0}}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST(MobileControls, SetModeTakesThePackageNumbersAndRefusesOthers) {
  ScopedLogCapture log;
  MobileControls::SetMode(2);
  EXPECT_EQ(MobileControls::mode(), ControlMode::SteeringWheel);
  // Both refused numbers must leave the mode set by the earlier SetMode(2) in place.
  MobileControls::SetMode(4);
  MobileControls::SetMode(-1);
  EXPECT_EQ(MobileControls::mode(), ControlMode::SteeringWheel);
  EXPECT_TRUE(log->ContainsError("no control mode 4"));
  MobileControls::SetMode(1);
  EXPECT_EQ(MobileControls::mode(), ControlMode::Tilt);
  // The mode is static and outlives this test, so it is put back for whatever runs next.
  MobileControls::SetMode(0);
}

TEST(MobileControls, TheRegisteredPedalDrivesTheCurrentMode) {
  World world;
  GameObject& canvas = world.CreateObject("VehicleCanvas");
  auto& pedal = world.CreateObject("Pedal", &canvas.transform()).AddComponent<OnScreenPedal>();
  // A second pedal must not displace the first as the registered instance.
  world.CreateObject("Spare").AddComponent<OnScreenPedal>();
  ASSERT_EQ(OnScreenPedal::instance.Get(), &pedal);  // the first one created
  MobileControls::SetMode(ControlMode::TouchButtons);
  EXPECT_EQ(MobileControls::Map({}).throttle, 0);
  pedal.Press();
  EXPECT_EQ(MobileControls::Map({}).throttle, 1);
  canvas.SetActive(false);  // a hidden pedal is not held
  // Showing the canvas again before the check proves that hiding dropped the press, not merely
  // masked it.
  canvas.SetActive(true);
  EXPECT_EQ(MobileControls::Map({}).throttle, 0);
}

}  // namespace
}  // namespace furrow
