#pragma once

#include "vehicle/drive_inputs.h"

namespace furrow {

// The package's control modes, by their package numbers.
enum class ControlMode : int { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

// What the front end reads from the player's devices in one frame.
struct DeviceInput {
  bool accelerate = false;  // accelerator key or button
  bool reverse = false;
  bool brake = false;
  bool left = false;
  bool right = false;
  float tilt = 0;        // device roll in degrees, positive to the right
  float wheelAngle = 0;  // on-screen steering wheel in degrees, positive clockwise
  float joystickX = 0;   // -1 .. 1, positive right
  float joystickY = 0;   // -1 .. 1, positive forward
};

// The mobile control modes and what each makes of the devices:
//   throttle: accelerate / reverse buttons, or the on-screen pedal (OnScreenPedal::instance),
//             in every mode but Joystick, where the stick's Y axis gives it;
//   brake:    the brake button in every mode;
//   steer:    TouchButtons: left / right buttons; Tilt: tilt over kFullTiltDegrees;
//             SteeringWheel: wheel angle over kFullWheelDegrees; Joystick: the stick's X axis.
class MobileControls {
 public:
  static constexpr float kFullTiltDegrees = 30;
  static constexpr float kFullWheelDegrees = 180;

  static ControlMode mode() { return mode_; }
  // Takes a package mode number, 0 to 3; any other number is logged and leaves the mode as
  // it is.
  static void SetMode(int mode);
  static void SetMode(ControlMode mode) { mode_ = mode; }

  // In the current mode, with the registered pedal.
  static DriveInputs Map(const DeviceInput& input);
  static DriveInputs Map(ControlMode mode, const DeviceInput& input, bool pedalPressed);

 private:
  static inline ControlMode mode_ = ControlMode::TouchButtons;
};

}  // namespace furrow
