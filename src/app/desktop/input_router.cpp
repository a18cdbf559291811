/*
 * Turns SDL events into game input along two paths. Keys, pad buttons, sticks and triggers only
 * update held_, which ApplyDriving translates for the current control mode and hands to the
 * controlled vehicle. The mouse acts at once on the canvas: a press picks a pedal, button or list,
 * motion may turn it into a drag, and the release decides whether it was a click. While a
 * full-screen ad shows, presses reach only its close button, and clicks and pausing are held back.
 */
#include "app/desktop/input_router.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/canvas_fit.h"
#include "app/desktop/ui_hit_test.h"
#include "engine/button.h"
#include "engine/controlled_vehicle.h"
#include "engine/log.h"
#include "engine/named_actions.h"
#include "engine/scroll_rect.h"
#include "engine/world.h"
#include "platform/ads/simulated_ad_network.h"
#include "vehicle/on_screen_pedal.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {

constexpr float kTriggerPressed = 0.25f;
constexpr float kStickDeadZone = 0.15f;
constexpr float kDragStart = 12;  // canvas units a press may wander and still be a click
constexpr float kWheelStep = 80;  // canvas units a wheel notch scrolls

bool Inside(const UiRect& r, float x, float y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// The lowest raw value, -32768, divides to slightly below -1, hence the clamp.
float Axis(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

}  // namespace

InputRouter::InputRouter(World& world, SimulatedAdNetwork& ads) : world_(world), ads_(ads) {}

// The pads were opened in Handle and belong to this object, so it must be destroyed while SDL is
// still running.
InputRouter::~InputRouter() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Scancodes name positions on the keyboard, so the WASD block stays in place on other layouts.
// Returns whether the key is a driving key; `held` is untouched when it is not.
bool InputRouter::SetKey(HeldControls& held, SDL_Scancode key, bool down) {
  switch (key) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      held.forward = down;
      return true;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      held.back = down;
      return true;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      held.left = down;
      return true;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      held.right = down;
      return true;
    case SDL_SCANCODE_SPACE:
      held.brake = down;
      return true;
    default:
      return false;
  }
}

// Expresses one held state as the device the control mode expects. Opposite keys cancel out, and
// keys and stick add up before the clamp: right key plus stick at 0.5 gives 1.5, cut to 1.
DeviceInput InputRouter::ToDevice(ControlMode mode, const HeldControls& held) {
  float stick = std::fabs(held.stickX) > kStickDeadZone ? held.stickX : 0.0f;
  float steer = std::clamp(static_cast<float>(held.right) - static_cast<float>(held.left) + stick,
                           -1.0f, 1.0f);
  bool forward = held.forward || held.forwardTrigger > kTriggerPressed;
  bool back = held.back || held.backTrigger > kTriggerPressed;
  DeviceInput in;
  in.brake = held.brake;
  switch (mode) {
    case ControlMode::TouchButtons:
      in.accelerate = forward;
      in.reverse = back;
      // Touch buttons are on or off, so the stick must pass half way to count as one; a key alone
      // gives a full 1 and always does.
      in.left = steer < -0.5f;
      in.right = steer > 0.5f;
      break;
    case ControlMode::Tilt:
      in.accelerate = forward;
      in.reverse = back;
      in.tilt = steer * MobileControls::kFullTiltDegrees;
      break;
    case ControlMode::SteeringWheel:
      in.accelerate = forward;
      in.reverse = back;
      in.wheelAngle = steer * MobileControls::kFullWheelDegrees;
      break;
    case ControlMode::Joystick: {
      // The joystick is analogue, so the triggers keep their value here instead of going through
      // kTriggerPressed: forward at 0.6 against back at 0.2 pushes 0.4. A held key counts as 1.
      float push = std::max(static_cast<float>(held.forward), held.forwardTrigger) -
                   std::max(static_cast<float>(held.back), held.backTrigger);
      in.joystickX = steer;
      in.joystickY = std::clamp(push, -1.0f, 1.0f);
      break;
    }
  }
  return in;
}

void InputRouter::Handle(const SDL_Event& event, const CanvasFit& fit) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats carry no change of state, and a held Escape would otherwise run the pause action
      // again and again.
      if (event.key.repeat) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        if (event.type == SDL_KEYDOWN) Pause();
        break;
      }
      SetKey(held_, event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION: {
      float x = fit.ToCanvasX(static_cast<float>(event.motion.x));
      float y = fit.ToCanvasY(static_cast<float>(event.motion.y));
      // The drag needs the previous position, so it comes before pointer_ is overwritten.
      if (pointer_.down) Drag(x - pointer_.x, y - pointer_.y);
      pointer_.x = x;
      pointer_.y = y;
      break;
    }
    case SDL_MOUSEWHEEL:
      if (ScrollRect* scroll = UiHitTest::ScrollAt(world_, pointer_.x, pointer_.y)) {
        // Both wheel axes merge into one number, so an ordinary vertical wheel also moves a list
        // that only scrolls sideways.
        float notches = static_cast<float>(event.wheel.y - event.wheel.x);
        scroll->ScrollBy(scroll->horizontal ? notches * kWheelStep : 0,
                         scroll->vertical ? notches * kWheelStep : 0);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      pointer_.x = fit.ToCanvasX(static_cast<float>(event.button.x));
      pointer_.y = fit.ToCanvasY(static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        PointerDown();
      else
        PointerUp();
      break;
    case SDL_WINDOWEVENT:
      // Negative coordinates take the pointer off the canvas instead of leaving it over whatever
      // it last touched.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer_.x = pointer_.y = -1;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        // SDL gives a device index when a pad is added but an instance id when it is removed, so
        // the map is keyed by instance id for the removal to find it.
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        Log::Info(std::string("desktop: gamepad ") +
                  (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          held_.forward = down;
          break;
        case SDL_CONTROLLER_BUTTON_X:
          held_.back = down;
          break;
        case SDL_CONTROLLER_BUTTON_B:
          held_.brake = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          held_.left = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          held_.right = down;
          break;
        case SDL_CONTROLLER_BUTTON_START:
          if (down) Pause();
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          held_.stickX = Axis(event.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          held_.forwardTrigger = Axis(event.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          held_.backTrigger = Axis(event.caxis.value);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void InputRouter::PointerDown() {
  pointer_.down = true;
  // A full-screen ad covers everything: only its close button answers.
  if (ads_.Showing()) {
    // Returning with pressedButton_ still empty from the last release means that letting go after
    // closing the ad clicks nothing underneath.
    if (Inside(UiPainter::AdCloseRect(), pointer_.x, pointer_.y)) ads_.Close();
    return;
  }
  GameObject* target = UiHitTest::TargetAt(world_, pointer_.x, pointer_.y);
  if (auto* pedal = target ? target->GetComponent<OnScreenPedal>() : nullptr) {
    pedal->Press();
    heldPedal_ = pedal;
  }
  // A button inside a list sets both pressedButton_ and dragged_; how far the pointer then travels
  // decides which one gets the gesture.
  pressedButton_ = UiHitTest::ButtonAt(world_, pointer_.x, pointer_.y);
  dragged_ = UiHitTest::ScrollAt(world_, pointer_.x, pointer_.y);
  dragDistance_ = 0;
}

void InputRouter::Drag(float dx, float dy) {
  ScrollRect* scroll = dragged_.Get();
  if (!scroll) return;
  // This is the length of the path, not the distance from the start: 7 units right and 5 back make
  // 12 and count as a drag. Movement before that point does not scroll the list, and coming back
  // to the button does not restore the click.
  dragDistance_ += std::fabs(dx) + std::fabs(dy);
  if (dragDistance_ < kDragStart) return;
  // Past a few units the press is a drag of the list, no longer a click.
  pressedButton_ = nullptr;
  scroll->ScrollBy(dx, dy);
}

// The pedal is released without asking about ads, so one that opens during the press cannot leave
// the pedal down.
void InputRouter::PointerUp() {
  pointer_.down = false;
  dragged_ = nullptr;
  if (heldPedal_) heldPedal_->Release();
  heldPedal_ = nullptr;
  // A click counts where it was pressed and released on the same button.
  Button* pressed = pressedButton_.Get();
  // Cleared before Click runs, so the press is already over by the time the button's own actions
  // happen.
  pressedButton_ = nullptr;
  // The ad check is repeated because an ad may have opened since the press.
  if (pressed && !ads_.Showing() && UiHitTest::ButtonAt(world_, pointer_.x, pointer_.y) == pressed)
    pressed->Click();
}

void InputRouter::Pause() {
  if (!ads_.Showing()) world_.actions().Run("pause");
}

// Sends the whole held state on every call, not just changes. With no controlled vehicle nothing
// is sent, but held_ is kept, so a key still down acts on the next vehicle.
void InputRouter::ApplyDriving() {
  if (auto* vehicle = world_.controlledVehicle().Get<VehicleController>())
    vehicle->SetInputs(MobileControls::Map(ToDevice(MobileControls::mode(), held_)));
}

}  // namespace furrow
