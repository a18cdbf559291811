#pragma once

#include <map>
#include <string_view>

#include "app/frontend/ui_focus.h"
#include "app/frontend/ui_painter.h"
#include "engine/core/object.h"
#include "engine/storage/player_settings.h"
#include "vehicle/mobile_controls.h"

namespace furrow {

class Button;
class OnScreenControl;
class OnScreenPedal;
class ScrollRect;
class SimulatedAdNetwork;
class World;

// A gamepad's buttons and axes the game reads.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other
};
// The button's name in the player's bindings ("A", "DpadLeft"); empty for Other.
std::string_view PadButtonName(PadButton button);
enum class PadAxis { LeftX, TriggerRight, TriggerLeft, Other };

// What the player holds down this frame, from the keyboard and a gamepad.
struct HeldControls {
  bool forward = false;      // by default Up / W, pad A
  bool back = false;         // Down / S, pad X
  bool brake = false;        // Space, pad B
  bool left = false;         // Left / A, pad d-pad left
  bool right = false;        // Right / D, pad d-pad right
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
// the current control mode, Escape (or the pad's Start) to the game's "pause" action. The keys
// and pad buttons reach the game through the player's bindings (world.playerSettings()): each
// does its action, and the keys of the driving actions (forward, back, left, right, brake) move
// the focus and press on menus. While the settings screen waits for a key to bind, the next key
// or pad button pressed goes to it and nowhere else.
// A drag round the on-screen steering wheel turns it (it recentres when let go); a held
// on-screen driving button works while held. Tab and Enter, and on menus and open panels the
// arrows, Space and the pad's d-pad and A, work the focused button (UiFocus); Escape or the
// pad's B press the screen's cancel button or close a full-screen ad.
class InputRouter {
 public:
  InputRouter(World& world, SimulatedAdNetwork& ads);
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The mouse in canvas units: a finger of its own (kMouse) that also hovers.
  void PointerMoved(float x, float y);
  void PointerPressed(float x, float y);
  void PointerReleased(float x, float y);
  void PointerLeft();
  // Touches, each by the front end's id for it: every finger works whatever control it went
  // down on, in any order and alongside the others (the pedal held by one while another turns
  // the wheel and a third holds the brake); it clicks the button it was pressed and lifted on
  // and drags the list it went down on. The interface draws the latest finger as the pointer.
  void FingerPressed(int finger, float x, float y);
  void FingerMoved(int finger, float x, float y);
  void FingerReleased(int finger, float x, float y);
  // Wheel notches, away from the player positive.
  void Wheel(float notches);
  // A key going down or up, by its name in the bindings (KnownKeyNames; empty for a key the
  // game has no name for); the front end leaves out its repeats.
  void Key(std::string_view key, bool down, bool shift = false);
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
  // Also notes when a full-screen ad leaves the screen.
  void Refresh();
  const Button* focused() const { return focus_.focused(); }
  // How far the on-screen wheel is turned: by the finger holding it, else by the keys, the pad's
  // stick and d-pad in the wheel mode, as the vehicle is steered.
  float wheelDegrees() const;
  bool quitRequested() const { return quit_; }
  UiPainter::Pointer pointer() const { return pointer_; }

  // Records a key going down or up; false for a key that does not drive.
  static bool SetAction(HeldControls& held, PlayerAction action, bool down);
  static bool SetKey(HeldControls& held, std::string_view key, bool down,
                     const PlayerSettings& bindings = {});
  // What the held controls mean to the given mode: keys steer by their full turn, so every
  // mode can be driven from the keyboard.
  static DeviceInput ToDevice(ControlMode mode, const HeldControls& held);

 private:
  static constexpr int kMouse = -1;
  // What one finger (or the mouse) holds from its press to its release.
  struct Hold {
    float x = 0, y = 0;
    Ref<Button> button{"InputRouter.pressedButton"};
    Ref<OnScreenPedal> pedal{"InputRouter.heldPedal"};
    Ref<OnScreenControl> control{"InputRouter.heldControl"};
    Ref<ScrollRect> dragged{"InputRouter.dragged"};
    float dragDistance = 0;  // canvas units moved since the press
    Ref<GameObject> wheel{"InputRouter.heldWheel"};
    float wheelAngle = 0;  // where round the wheel the finger was last
  };

  void Press(int finger, float x, float y);
  void Move(int finger, float x, float y);
  void Release(int finger, float x, float y);
  void Pause();
  // Keys and pad buttons that work the screen rather than the vehicle; true when taken.
  bool Navigate(std::string_view key, PlayerAction action, bool shift);
  bool NavigatePad(PadButton button);
  void Back();
  // Menus, and panels waiting for a choice, take the arrows, Space and the pad's A.
  bool ScreenTakesKeys() const;
  // Degrees, clockwise from up, of the point round the wheel's middle.
  static float AngleRound(const GameObject& wheel, float x, float y);

  World& world_;
  SimulatedAdNetwork& ads_;
  HeldControls held_;
  UiPainter::Pointer pointer_;
  UiFocus focus_;
  std::map<int, Hold> holds_;
  float wheelDegrees_ = 0;  // the on-screen wheel's turn, clockwise
  bool quit_ = false;
  // When the last full-screen ad left the screen (unscaled seconds): Escape or B pressed just
  // after was meant for the ad, not for the screen under it.
  static constexpr double kAfterAdSeconds = 0.75;
  bool adShowing_ = false;
  double adGoneAt_ = -1e9;
};

}  // namespace furrow
