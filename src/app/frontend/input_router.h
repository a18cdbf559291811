#pragma once

#include <map>

#include "app/frontend/ui_focus.h"
#include "app/frontend/ui_painter.h"
#include "engine/core/object.h"
#include "vehicle/mobile_controls.h"

namespace furrow {

class Button;
class OnScreenControl;
class OnScreenPedal;
class ScrollRect;
class SimulatedAdNetwork;
class World;

// The keys the game knows, by name, whatever device reports them.
enum class NamedKey { Up, Down, Left, Right, W, A, S, D, Space, Escape, Tab, Enter, Other };
// A gamepad's buttons and axes the game reads.
enum class PadButton { A, B, X, Start, DpadLeft, DpadRight, DpadUp, DpadDown, Other };
enum class PadAxis { LeftX, TriggerRight, TriggerLeft, Other };

// What the player holds down this frame, from the keyboard and a gamepad.
struct HeldControls {
  bool forward = false;      // Up / W, pad A
  bool back = false;         // Down / S, pad X
  bool brake = false;        // Space, pad B
  bool left = false;         // Left / A
  bool right = false;        // Right / D
  float stickX = 0;          // pad left stick, -1 .. 1
  float forwardTrigger = 0;  // pad right trigger, 0 .. 1
  float backTrigger = 0;     // pad left trigger, 0 .. 1
  float tiltDegrees = 0;     // the phone's roll from its orientation sensor, right positive
};

// Hands the player's devices to the game, as the front end reports them (the desktop's SDL
// events through SdlInput, the page's mouse, touch and keys through WebInput): mouse clicks to the
// topmost button under the pointer (or to the full-screen ad's close button), a held mouse to the
// on-screen pedal, drags and the wheel to the scrolling list under the pointer (a drag is not a
// click), keys and the gamepad to the controlled vehicle through the driving package's mapping of
// the current control mode, Escape (or the pad's Start) to the game's "pause" action.
// A drag round the on-screen steering wheel turns it (it recentres when let go); a held
// on-screen driving button works while held. Tab and Enter, and on menus and open panels the
// arrows, Space and the pad's d-pad and A, work the focused button (UiFocus); Escape or the
// pad's B press the screen's cancel button or close a full-screen ad.
class InputRouter {
 public:
  InputRouter(World& world, SimulatedAdNetwork& ads);
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The pointer (the mouse, or a finger) in canvas units.
  void PointerMoved(float x, float y);
  void PointerPressed(float x, float y);
  void PointerReleased(float x, float y);
  void PointerLeft();
  // Further fingers while one is the pointer: each holds the on-screen driving button or pedal
  // it went down on until it lifts, so one finger steers while another drives; they click
  // nothing.
  void FingerPressed(int finger, float x, float y);
  void FingerReleased(int finger);
  // Wheel notches, away from the player positive.
  void Wheel(float notches);
  // A key going down or up; the front end leaves out its repeats.
  void Key(NamedKey key, bool down, bool shift = false);
  void PadButtonChanged(PadButton button, bool down);
  // An axis's position, -1 .. 1.
  void PadAxisMoved(PadAxis axis, float value);
  // The device's roll in degrees (a phone's orientation sensor), for the tilt mode.
  void Tilted(float degrees) { held_.tiltDegrees = degrees; }
  void RequestQuit() { quit_ = true; }
  // Sets the inputs of the controlled vehicle, for the coming frame.
  void ApplyDriving();
  // What the keys, the pad and the held on-screen controls say now, in the current mode.
  DeviceInput Device() const;
  // Once a frame, before drawing: keeps the focus on a button a click could reach.
  void Refresh() { focus_.Update(world_); }
  const Button* focused() const { return focus_.focused(); }
  float wheelDegrees() const { return wheelDegrees_; }
  bool quitRequested() const { return quit_; }
  UiPainter::Pointer pointer() const { return pointer_; }

  // Records a key going down or up; false for a key that does not drive.
  static bool SetKey(HeldControls& held, NamedKey key, bool down);
  // What the held controls mean to the given mode: keys steer by their full turn, so every
  // mode can be driven from the keyboard.
  static DeviceInput ToDevice(ControlMode mode, const HeldControls& held);

 private:
  void PointerDown();
  void PointerUp();
  void Drag(float dx, float dy);
  void Pause();
  // Keys and pad buttons that work the screen rather than the vehicle; true when taken.
  bool Navigate(NamedKey key, bool shift);
  bool NavigatePad(PadButton button);
  void Back();
  // Menus, and panels waiting for a choice, take the arrows, Space and the pad's A.
  bool ScreenTakesKeys() const;
  float PointerAngle(const GameObject& wheel) const;  // degrees, clockwise from up

  World& world_;
  SimulatedAdNetwork& ads_;
  HeldControls held_;
  UiPainter::Pointer pointer_;
  Ref<Button> pressedButton_{"InputRouter.pressedButton"};
  Ref<OnScreenPedal> heldPedal_{"InputRouter.heldPedal"};
  Ref<ScrollRect> dragged_{"InputRouter.dragged"};
  float dragDistance_ = 0;  // canvas units the pointer moved since it went down
  UiFocus focus_;
  Ref<OnScreenControl> heldControl_{"InputRouter.heldControl"};
  Ref<GameObject> heldWheel_{"InputRouter.heldWheel"};
  float wheelDegrees_ = 0;       // the on-screen wheel's turn, clockwise
  float wheelPointerAngle_ = 0;  // where round the wheel the pointer was last
  struct FingerHold {
    Ref<OnScreenControl> control{"InputRouter.fingerControl"};
    Ref<OnScreenPedal> pedal{"InputRouter.fingerPedal"};
  };
  std::map<int, FingerHold> fingers_;
  bool quit_ = false;
};

}  // namespace furrow
