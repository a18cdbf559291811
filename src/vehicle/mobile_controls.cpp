/*
 * Turns one frame of device readings into throttle, brake and steer. The shorter Map adds the
 * shared mode and the registered pedal's state, then passes them to the longer one, whose result
 * depends on its arguments alone.
 */
#include "vehicle/mobile_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "vehicle/on_screen_pedal.h"

namespace furrow {

namespace {
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
float Flag(bool on) { return on ? 1.0f : 0.0f; }
}  // namespace

void MobileControls::SetMode(int mode) {
  // Joystick must stay the highest mode number: this bound is what keeps the cast below within the
  // enum.
  if (mode < 0 || mode > static_cast<int>(ControlMode::Joystick)) {
    Log::Error("MobileControls.SetMode: there is no control mode " + std::to_string(mode) +
               "; the mode stays " + std::to_string(static_cast<int>(mode_)));
    return;
  }
  mode_ = static_cast<ControlMode>(mode);
}

DriveInputs MobileControls::Map(const DeviceInput& input) {
  OnScreenPedal* pedal = OnScreenPedal::instance.Get();
  return Map(mode_, input, pedal && pedal->pressed);
}

DriveInputs MobileControls::Map(ControlMode mode, const DeviceInput& input, bool pedalPressed) {
  DriveInputs out;
  out.brake = Flag(input.brake);
  if (mode == ControlMode::Joystick) {
    out.throttle = Unit(input.joystickY);
    out.steer = Unit(input.joystickX);
    return out;
  }
  // Accelerate and reverse held together cancel to 0; button and pedal together still give 1.
  out.throttle = Flag(input.accelerate || pedalPressed) - Flag(input.reverse);
  switch (mode) {
    case ControlMode::Tilt:
      // A tilt of 15 degrees over 30 steers 0.5; from 30 on it stays at 1.
      out.steer = Unit(input.tilt / kFullTiltDegrees);
      break;
    case ControlMode::SteeringWheel:
      out.steer = Unit(input.wheelAngle / kFullWheelDegrees);
      break;
    // Only TouchButtons gets here, since Joystick has already returned.
    default:
      out.steer = Flag(input.right) - Flag(input.left);
      break;
  }
  return out;
}

}  // namespace furrow
