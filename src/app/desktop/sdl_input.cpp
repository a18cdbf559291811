/*
 * Translates SDL events into calls on the input router. Handle is the entry point: it drops the
 * mouse events SDL makes out of touches, turns window positions into canvas units through
 * CanvasFit, and maps keys, buttons and axes with the functions above it. Gamepads are opened and
 * closed by their own plug events and kept in pads_ in between, which is the one state held from
 * event to event.
 */
#include "app/desktop/sdl_input.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/frontend/canvas_fit.h"
#include "engine/core/log.h"
#include "engine/storage/player_settings.h"

namespace furrow {

namespace {

// A Sint16 reaches down to -32768, and -32768 / 32767 is slightly below -1; the clamp keeps the
// range exact.
float Axis(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

// The binding's own copy of the name, so the view outlives the call.
std::string_view KnownName(const std::string& name) {
  // Looped by reference, because the returned view points into the list's own string; a copy would
  // be gone on return.
  for (const std::string& known : KnownKeyNames())
    if (known == name) return known;
  return {};
}
std::string_view KnownLetter(char c) { return KnownName(std::string(1, c)); }

PadAxis PadAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::TriggerRight;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::TriggerLeft;
    // The right stick and the left stick's vertical axis end up here. They still reach the router,
    // all as Other.
    default:
      return PadAxis::Other;
  }
}

}  // namespace

SdlInput::~SdlInput() {
  // Pads unplugged earlier have already left the map, so none is closed twice.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

PadButton SdlInput::PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    // Buttons without a name of their own, such as the guide button, are still reported.
    default:
      return PadButton::Other;
  }
}

// Scancodes stand for places on the keyboard, not for what is printed there, so the result does
// not change with the layout: the key right of Tab gives "Q" on a French keyboard too. Runs of
// consecutive codes are computed, and the rest are looked up in a table.
std::string_view SdlInput::KeyOf(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z)
    return KnownLetter(static_cast<char>('A' + (key - SDL_SCANCODE_A)));
  // SDL counts the digits from 1 to 9, then 0.
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9)
    return KnownLetter(static_cast<char>('1' + (key - SDL_SCANCODE_1)));
  // F5 lies 4 past F1 and gives "F" + 5. SDL numbers F13 and later elsewhere, so they fall through
  // to the empty result.
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12)
    return KnownName("F" + std::to_string(1 + (key - SDL_SCANCODE_F1)));
  // As in the main row, SDL puts 0 after 9 here, so both zeros are in the table below.
  if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_9)
    return KnownName("Keypad" + std::to_string(1 + (key - SDL_SCANCODE_KP_1)));
  // These names are returned without going through KnownName, so each must be spelled as the
  // player's bindings spell it. The views point at string literals and stay valid for the whole
  // run.
  static constexpr std::pair<SDL_Scancode, std::string_view> kKeys[] = {
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_KP_0, "Keypad0"},
      {SDL_SCANCODE_UP, "Up"},
      {SDL_SCANCODE_DOWN, "Down"},
      {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_RIGHT, "Right"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_RETURN, "Enter"},
      {SDL_SCANCODE_KP_ENTER, "Enter"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_LSHIFT, "Shift"},
      {SDL_SCANCODE_RSHIFT, "Shift"},
      {SDL_SCANCODE_LCTRL, "Control"},
      {SDL_SCANCODE_RCTRL, "Control"},
      {SDL_SCANCODE_LALT, "Alt"},
      {SDL_SCANCODE_RALT, "Alt"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"},
      {SDL_SCANCODE_INSERT, "Insert"},
      {SDL_SCANCODE_DELETE, "Delete"},
      {SDL_SCANCODE_HOME, "Home"},
      {SDL_SCANCODE_END, "End"},
      {SDL_SCANCODE_PAGEUP, "PageUp"},
      {SDL_SCANCODE_PAGEDOWN, "PageDown"},
      {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
      {SDL_SCANCODE_MINUS, "Minus"},
      {SDL_SCANCODE_EQUALS, "Equals"},
      {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
      {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
      {SDL_SCANCODE_BACKSLASH, "Backslash"},
      {SDL_SCANCODE_SEMICOLON, "Semicolon"},
      {SDL_SCANCODE_APOSTROPHE, "Quote"},
      {SDL_SCANCODE_GRAVE, "Backquote"},
      {SDL_SCANCODE_COMMA, "Comma"},
      {SDL_SCANCODE_PERIOD, "Period"},
      {SDL_SCANCODE_SLASH, "Slash"},
      {SDL_SCANCODE_KP_PLUS, "KeypadPlus"},
      {SDL_SCANCODE_KP_MINUS, "KeypadMinus"},
      {SDL_SCANCODE_KP_MULTIPLY, "KeypadMultiply"},
      {SDL_SCANCODE_KP_DIVIDE, "KeypadDivide"},
      {SDL_SCANCODE_KP_PERIOD, "KeypadPeriod"},
  };
  for (const auto& [code, name] : kKeys)
    if (code == key) return name;
  return {};
}

void SdlInput::Handle(const SDL_Event& event, const CanvasFit& fit, int width, int height) {
  // SDL also reports each touch as the mouse; the fingers are taken as fingers instead.
  const bool touchAsMouse =
      (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID) ||
      ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
       event.button.which == SDL_TOUCH_MOUSEID);
  if (touchAsMouse) return;
  switch (event.type) {
    case SDL_QUIT:
      router_.RequestQuit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeated key-down events; only the first press and the release go on.
      if (event.key.repeat) break;
      // A key without a name is passed on too, with an empty name. Shift is read from the event's
      // own modifiers, so it is the state at the time of that key.
      router_.Key(KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                  (event.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    case SDL_MOUSEMOTION:
      router_.PointerMoved(fit.ToCanvasX(static_cast<float>(event.motion.x)),
                           fit.ToCanvasY(static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      // Both scroll directions share one value: scrolling right counts like scrolling down, so x =
      // 1, y = 0 gives -1.
      router_.Wheel(static_cast<float>(event.wheel.y - event.wheel.x));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Presses and releases of the other buttons are both dropped, so the router never gets one
      // without the other.
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const float x = fit.ToCanvasX(static_cast<float>(event.button.x));
      const float y = fit.ToCanvasY(static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        router_.PointerPressed(x, y);
      else
        router_.PointerReleased(x, y);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions run 0 .. 1 across the window.
      const float x = fit.ToCanvasX(event.tfinger.x * static_cast<float>(width));
      const float y = fit.ToCanvasY(event.tfinger.y * static_cast<float>(height));
      const int finger = static_cast<int>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN)
        router_.FingerPressed(finger, x, y);
      else if (event.type == SDL_FINGERMOTION)
        router_.FingerMoved(finger, x, y);
      else
        router_.FingerReleased(finger, x, y);
      break;
    }
    case SDL_WINDOWEVENT:
      // Once the mouse is outside, no motion event follows to say so, and without this the router
      // would keep the last position.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) router_.PointerLeft();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        // For an added pad, event.cdevice.which is a device index, while the removal event carries
        // the instance id. The map is keyed by the id, read from the opened pad, so that the
        // removal can find it.
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        // SDL may have no name for a pad and return null, which must not be appended to a string.
        Log::Info(std::string("desktop: gamepad ") +
                  (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // An id that is not in the map belongs to a pad that could not be opened, and there is
      // nothing to close.
      if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The pad's id is not passed on: all connected pads act as one.
      router_.PadButtonChanged(SdlInput::PadButtonOf(event.cbutton.button),
                               event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      router_.PadAxisMoved(PadAxisOf(event.caxis.axis), Axis(event.caxis.value));
      break;
    default:
      break;
  }
}

}  // namespace furrow
