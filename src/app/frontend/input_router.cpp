/*
 * Turns keys, mouse, fingers and gamepad into driving input, focus moves and clicks. A key or pad
 * button going down is offered to the settings home first, then tried as navigation, and only then
 * kept in held_. Mouse and finger presses live in holds_, from Press to Release, under the
 * finger's id. Device merges both stores into one DeviceInput, which ApplyDriving hands to the
 * controlled vehicle. Refresh has to keep running between inputs, because Back relies on the
 * moment it notes for an ad's end.
 */
#include "app/frontend/input_router.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/frontend/ui_hit_test.h"
#include "engine/core/controlled_vehicle.h"
#include "engine/core/named_actions.h"
#include "engine/core/world.h"
#include "engine/storage/player_settings_home.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "platform/ads/simulated_ad_network.h"
#include "vehicle/on_screen_control.h"
#include "vehicle/on_screen_pedal.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {

// Turns a trigger into a plain pressed or not pressed; Joystick mode uses the trigger's raw value
// instead.
constexpr float kTriggerPressed = 0.25f;
// Stick readings up to this size count as zero. Larger ones are used as they are, not rescaled, so
// steering begins at just over 0.15.
constexpr float kStickDeadZone = 0.15f;
constexpr float kDragStart = 12;  // canvas units a press may wander and still be a click
constexpr float kWheelStep = 80;  // canvas units a wheel notch scrolls

// The driving button `target` belongs to: a button is held through its icon too.
OnScreenControl* ControlOf(GameObject* target) {
  // Climbs from the target to the root and takes the nearest control; a null target gives null.
  for (GameObject* at = target; at;) {
    if (auto* control = at->GetComponent<OnScreenControl>()) return control;
    Transform* parent = at->transform().parent();
    at = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

bool Inside(const UiRect& r, float x, float y) {
  // The left and top edges belong to the rectangle, the right and bottom ones do not, so
  // rectangles that share an edge never both contain a point.
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

}  // namespace

InputRouter::InputRouter(World& world, SimulatedAdNetwork& ads) : world_(world), ads_(ads) {}

std::string_view PadButtonName(PadButton button) {
  // The known names are listed in PadButton's order.
  const auto& names = KnownPadButtonNames();
  const auto index = static_cast<std::size_t>(button);
  // A button past the end of the list gets an empty name, which PadButtonChanged does not offer to
  // the settings.
  return index < names.size() ? std::string_view(names[index]) : std::string_view();
}

bool InputRouter::SetAction(HeldControls& held, PlayerAction action, bool down) {
  switch (action) {
    case PlayerAction::Forward:
      held.forward = down;
      return true;
    case PlayerAction::Back:
      held.back = down;
      return true;
    case PlayerAction::Left:
      held.left = down;
      return true;
    case PlayerAction::Right:
      held.right = down;
      return true;
    case PlayerAction::Brake:
      held.brake = down;
      return true;
    default:
      // Actions that are not held down, such as Pause and View, leave `held` as it was.
      return false;
  }
}

bool InputRouter::SetKey(HeldControls& held, std::string_view key, bool down,
                         const PlayerSettings& bindings) {
  return SetAction(held, bindings.ActionOf(key), down);
}

DeviceInput InputRouter::ToDevice(ControlMode mode, const HeldControls& held) {
  float stick = std::fabs(held.stickX) > kStickDeadZone ? held.stickX : 0.0f;
  // Keys and stick add up before the clamp: the right key with the stick at 0.5 gives 1.5, cut to
  // 1, and both keys together cancel out.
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
      // Buttons are on or off, so steering must pass half: a stick at 0.5 does nothing, one at 0.6
      // turns right.
      in.left = steer < -0.5f;
      in.right = steer > 0.5f;
      break;
    case ControlMode::Tilt:
      in.accelerate = forward;
      in.reverse = back;
      // Keys and stick stand for a share of full tilt, added to the device's own tilt; the sum is
      // not clamped here.
      in.tilt = steer * MobileControls::kFullTiltDegrees + held.tiltDegrees;
      break;
    case ControlMode::SteeringWheel:
      in.accelerate = forward;
      in.reverse = back;
      in.wheelAngle = steer * MobileControls::kFullWheelDegrees;
      break;
    case ControlMode::Joystick: {
      // On each side the stronger of key and trigger counts: the forward key against a back
      // trigger at 0.4 leaves a push of 0.6.
      float push = std::max(static_cast<float>(held.forward), held.forwardTrigger) -
                   std::max(static_cast<float>(held.back), held.backTrigger);
      in.joystickX = steer;
      in.joystickY = std::clamp(push, -1.0f, 1.0f);
      break;
    }
  }
  return in;
}

void InputRouter::Key(std::string_view key, bool down, bool shift) {
  PlayerSettingsHome& home = world_.playerSettings();
  // Only presses can be taken here or by Navigate. A release goes straight on to SetKey, so a
  // control held when a screen opens is still let go.
  if (down && !key.empty() && home.Offer(PlayerSettingsHome::Device::Key, key)) return;
  const PlayerSettings& bindings = home.settings();
  const PlayerAction action = bindings.ActionOf(key);
  if (down && Navigate(key, action, shift)) return;
  SetKey(held_, key, down, bindings);
}

void InputRouter::Wheel(float notches) {
  // Scrolls the list under the last known pointer position; one that scrolls both ways moves by
  // the same amount on each axis.
  if (ScrollRect* scroll = UiHitTest::ScrollAt(world_, pointer_.x, pointer_.y))
    scroll->ScrollBy(scroll->horizontal ? notches * kWheelStep : 0,
                     scroll->vertical ? notches * kWheelStep : 0);
}

void InputRouter::PointerMoved(float x, float y) {
  pointer_.x = x;
  pointer_.y = y;
  Move(kMouse, x, y);
}

void InputRouter::PointerPressed(float x, float y) {
  pointer_ = {x, y, true};
  Press(kMouse, x, y);
}

void InputRouter::PointerReleased(float x, float y) {
  pointer_ = {x, y, false};
  Release(kMouse, x, y);
}

// Only the position is cleared. A press in progress stays in holds_ until PointerReleased.
void InputRouter::PointerLeft() { pointer_.x = pointer_.y = -1; }

void InputRouter::FingerPressed(int finger, float x, float y) {
  pointer_ = {x, y, true};
  Press(finger, x, y);
}

void InputRouter::FingerMoved(int finger, float x, float y) {
  // A finger without a hold, such as one that came down on an ad, does not drag the pointer along.
  if (holds_.count(finger)) pointer_ = {x, y, true};
  Move(finger, x, y);
}

void InputRouter::FingerReleased(int finger, float x, float y) {
  // Release must come first: it erases this finger's hold, so the loop below finds only fingers
  // still down. With several left, the last one visited wins.
  Release(finger, x, y);
  // A lifted finger hovers over nothing; the pointer goes to a finger still down.
  pointer_ = {-1, -1, false};
  for (const auto& [id, hold] : holds_)
    if (id != kMouse) pointer_ = {hold.x, hold.y, true};
}

void InputRouter::PadButtonChanged(PadButton button, bool down) {
  PlayerSettingsHome& home = world_.playerSettings();
  const std::string_view name = PadButtonName(button);
  if (down && !name.empty() && home.Offer(PlayerSettingsHome::Device::PadButton, name)) return;
  // On a screen that takes keys, the navigation buttons act before the player's bindings are
  // looked up.
  if (down && NavigatePad(button)) return;
  const PlayerAction action = home.settings().ActionOfPadButton(name);
  if (action == PlayerAction::Pause) {
    if (down) Pause();
  } else if (action == PlayerAction::View) {
    if (down && !ads_.Showing() && !ScreenTakesKeys()) world_.actions().Run("camera view");
  } else {
    SetAction(held_, action, down);
  }
}

void InputRouter::PadAxisMoved(PadAxis axis, float value) {
  // Values are stored raw and stay until the axis next reports; ToDevice applies the dead zone and
  // the trigger threshold.
  switch (axis) {
    case PadAxis::LeftX:
      held_.stickX = value;
      break;
    case PadAxis::TriggerRight:
      held_.forwardTrigger = value;
      break;
    case PadAxis::TriggerLeft:
      held_.backTrigger = value;
      break;
    case PadAxis::Other:
      break;
  }
}

void InputRouter::Press(int finger, float x, float y) {
  Release(finger, -1, -1);  // a press the front end never saw lifted: it clicks nothing
  // A full-screen ad covers everything: only its close button answers.
  if (ads_.Showing()) {
    // No hold is made under an ad, so this finger's later moves and release find nothing to act
    // on.
    if (Inside(UiPainter::AdCloseRect(), x, y)) ads_.Close();
    return;
  }
  Hold& hold = holds_[finger];
  hold.x = x;
  hold.y = y;
  GameObject* target = UiHitTest::TargetAt(world_, x, y);
  // The steering wheel is recognised by its sprite's name alone, so an image with another sprite
  // cannot be turned.
  if (const Image* image = target ? target->GetComponent<Image>() : nullptr;
      image && image->sprite == "wheel") {
    hold.wheel = target;
    // The angle at the grab is the starting point, so the wheel turns by the finger's travel and
    // does not jump to where it was touched.
    hold.wheelAngle = AngleRound(*target, x, y);
  }
  if (OnScreenControl* control = ControlOf(target)) {
    control->pressed = true;
    hold.control = control;
  }
  // Unlike a control, a pedal must sit on the target itself; its parents are not searched.
  if (auto* pedal = target ? target->GetComponent<OnScreenPedal>() : nullptr) {
    pedal->Press();
    hold.pedal = pedal;
  }
  // A press inside a list can hold both a button and the list; Move drops the button once the
  // press becomes a drag.
  hold.button = UiHitTest::ButtonAt(world_, x, y);
  hold.dragged = UiHitTest::ScrollAt(world_, x, y);
}

void InputRouter::Move(int finger, float x, float y) {
  auto it = holds_.find(finger);
  if (it == holds_.end()) return;
  Hold& hold = it->second;
  const float dx = x - hold.x, dy = y - hold.y;
  hold.x = x;
  hold.y = y;
  if (GameObject* wheel = hold.wheel.Get()) {
    // The wheel follows the finger round its middle, a half turn at most each way.
    float angle = AngleRound(*wheel, x, y);
    // Takes the short way across the seam at half a turn: from 179 to -179 degrees the difference
    // is -358, which becomes a turn of 2.
    float turn = std::remainder(angle - hold.wheelAngle, 360.0f);
    hold.wheelAngle = angle;
    // Clamping the running sum at each move forgets travel past the stop, so the wheel comes back
    // as soon as the finger reverses.
    wheelDegrees_ = std::clamp(wheelDegrees_ + turn, -MobileControls::kFullWheelDegrees,
                               MobileControls::kFullWheelDegrees);
    return;
  }
  ScrollRect* scroll = hold.dragged.Get();
  if (!scroll) return;
  // This is the length of the path, not the distance from the start: 7 units right and 7 back make
  // 14, which is already a drag.
  hold.dragDistance += std::fabs(dx) + std::fabs(dy);
  if (hold.dragDistance < kDragStart) return;
  // Past a few units the press is a drag of the list, no longer a click.
  hold.button = nullptr;
  scroll->ScrollBy(dx, dy);
}

void InputRouter::Release(int finger, float x, float y) {
  auto it = holds_.find(finger);
  if (it == holds_.end()) return;
  Hold& hold = it->second;
  if (OnScreenPedal* pedal = hold.pedal.Get()) pedal->Release();
  if (OnScreenControl* control = hold.control.Get()) control->pressed = false;
  if (hold.wheel) wheelDegrees_ = 0;  // let go, the wheel recentres
  // A click counts where it was pressed and released on the same button.
  Button* pressed = hold.button.Get();
  // `hold` refers into holds_ and is invalid after this, so the button was taken out beforehand.
  // The hold is also gone before Click runs.
  holds_.erase(it);
  if (pressed && !ads_.Showing() && UiHitTest::ButtonAt(world_, x, y) == pressed) pressed->Click();
}

void InputRouter::Pause() {
  if (!ads_.Showing()) world_.actions().Run("pause");
}

float InputRouter::AngleRound(const GameObject& wheel, float x, float y) {
  const UiRect& r = *wheel.rect;
  float dx = x - (r.x + r.width / 2), dy = y - (r.y + r.height / 2);
  // Zero is straight above the middle and angles grow clockwise: a point directly to the right has
  // dx > 0 and dy = 0 and gives 90.
  return std::atan2(dx, -dy) / kDegToRad;  // canvas y runs down
}

bool InputRouter::ScreenTakesKeys() const {
  // Without a controlled vehicle there is nothing to drive, so keys work the interface even when
  // no panel is open.
  return focus_.PanelOpen() || !world_.controlledVehicle().Get<VehicleController>();
}

void InputRouter::Refresh() {
  focus_.Update(world_);
  const bool showing = ads_.Showing().has_value();
  // Notes the time only on the change from showing to gone; later calls without an ad leave it
  // alone.
  if (adShowing_ && !showing) adGoneAt_ = world_.time().unscaledTime;
  adShowing_ = showing;
}

void InputRouter::Back() {
  if (ads_.Showing()) {
    ads_.Close();  // its close button shows from the start
    return;
  }
  // One key closes one thing: the ad that just went, not also the screen it left.
  if (world_.time().unscaledTime - adGoneAt_ < kAfterAdSeconds) return;
  // The key pauses the game only when Cancel returns false.
  if (!focus_.Cancel(world_)) Pause();
}

bool InputRouter::Navigate(std::string_view key, PlayerAction action, bool shift) {
  // Comes before the ad check because Back is also what closes an ad. A true result means the key
  // is used up and never reaches held_.
  if (action == PlayerAction::Pause) {
    Back();
    return true;
  }
  if (ads_.Showing()) return false;
  if (action == PlayerAction::View) {
    if (!ScreenTakesKeys()) world_.actions().Run("camera view");
    // The key is used up even on a screen, where the view does not change.
    return true;
  }
  // Tab and Enter work the focus unless the player gave them an action.
  if (action == PlayerAction::Count && key == "Tab") {
    focus_.Next(world_, shift);
    return true;
  }
  if (action == PlayerAction::Count && key == "Enter") {
    focus_.Press();
    return true;
  }
  // While driving, the remaining keys are left for SetKey to hold.
  if (!ScreenTakesKeys()) return false;
  switch (action) {
    // The driving actions double as navigation here: Brake presses the focused item, and Forward
    // and Back move up and down.
    case PlayerAction::Brake:
      focus_.Press();
      return true;
    case PlayerAction::Left:
      focus_.Move(world_, UiFocus::Direction::Left);
      return true;
    case PlayerAction::Right:
      focus_.Move(world_, UiFocus::Direction::Right);
      return true;
    case PlayerAction::Forward:
      focus_.Move(world_, UiFocus::Direction::Up);
      return true;
    case PlayerAction::Back:
      focus_.Move(world_, UiFocus::Direction::Down);
      return true;
    default:
      return false;
  }
}

bool InputRouter::NavigatePad(PadButton button) {
  // B goes back only over an ad or a screen; while driving it keeps the action it is bound to.
  if (button == PadButton::B && (ads_.Showing() || ScreenTakesKeys())) {
    Back();
    return true;
  }
  if (ads_.Showing() || !ScreenTakesKeys()) return false;
  switch (button) {
    case PadButton::A:
      focus_.Press();
      return true;
    case PadButton::DpadLeft:
      focus_.Move(world_, UiFocus::Direction::Left);
      return true;
    case PadButton::DpadRight:
      focus_.Move(world_, UiFocus::Direction::Right);
      return true;
    case PadButton::DpadUp:
      focus_.Move(world_, UiFocus::Direction::Up);
      return true;
    case PadButton::DpadDown:
      focus_.Move(world_, UiFocus::Direction::Down);
      return true;
    default:
      return false;
  }
}

DeviceInput InputRouter::Device() const {
  DeviceInput in = ToDevice(MobileControls::mode(), held_);
  // Touch controls only switch inputs on, so they add to keys and pad. Pedals are absent because
  // Press and Release tell them directly.
  for (const auto& [finger, hold] : holds_) {
    // A wheel held by a finger replaces the angle that keys and stick gave.
    if (hold.wheel) in.wheelAngle = wheelDegrees_;
    const OnScreenControl* control = hold.control.Get();
    if (!control || !control->pressed) continue;
    switch (control->control) {
      case OnScreenControl::Control::Left:
        in.left = true;
        break;
      case OnScreenControl::Control::Right:
        in.right = true;
        break;
      case OnScreenControl::Control::Reverse:
        in.reverse = true;
        break;
      case OnScreenControl::Control::Brake:
        in.brake = true;
        break;
    }
  }
  return in;
}

float InputRouter::wheelDegrees() const {
  // A held wheel wins in every mode; otherwise the angle follows keys and stick, and only in
  // SteeringWheel mode.
  for (const auto& [finger, hold] : holds_)
    if (hold.wheel) return wheelDegrees_;
  if (MobileControls::mode() != ControlMode::SteeringWheel) return 0;
  return ToDevice(ControlMode::SteeringWheel, held_).wheelAngle;
}

void InputRouter::ApplyDriving() {
  // Sends the whole input state on each call, so a control let go since the last one is cleared;
  // without a vehicle nothing happens.
  if (auto* vehicle = world_.controlledVehicle().Get<VehicleController>())
    vehicle->SetInputs(MobileControls::Map(Device()));
}

}  // namespace furrow
