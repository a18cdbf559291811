#include "app/desktop/sdl_input.h"

#include <algorithm>
#include <string>

#include "app/frontend/canvas_fit.h"
#include "engine/core/log.h"

namespace furrow {

namespace {

float Axis(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

PadButton PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    default:
      return PadButton::Other;
  }
}

PadAxis PadAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::TriggerRight;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::TriggerLeft;
    default:
      return PadAxis::Other;
  }
}

}  // namespace

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

NamedKey SdlInput::KeyOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP:
      return NamedKey::Up;
    case SDL_SCANCODE_DOWN:
      return NamedKey::Down;
    case SDL_SCANCODE_LEFT:
      return NamedKey::Left;
    case SDL_SCANCODE_RIGHT:
      return NamedKey::Right;
    case SDL_SCANCODE_W:
      return NamedKey::W;
    case SDL_SCANCODE_A:
      return NamedKey::A;
    case SDL_SCANCODE_S:
      return NamedKey::S;
    case SDL_SCANCODE_D:
      return NamedKey::D;
    case SDL_SCANCODE_SPACE:
      return NamedKey::Space;
    case SDL_SCANCODE_ESCAPE:
      return NamedKey::Escape;
    case SDL_SCANCODE_TAB:
      return NamedKey::Tab;
    case SDL_SCANCODE_C:
      return NamedKey::C;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return NamedKey::Enter;
    default:
      return NamedKey::Other;
  }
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
      if (event.key.repeat) break;
      router_.Key(KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                  (event.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    case SDL_MOUSEMOTION:
      router_.PointerMoved(fit.ToCanvasX(static_cast<float>(event.motion.x)),
                           fit.ToCanvasY(static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      router_.Wheel(static_cast<float>(event.wheel.y - event.wheel.x));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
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
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) router_.PointerLeft();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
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
    case SDL_CONTROLLERBUTTONUP:
      router_.PadButtonChanged(PadButtonOf(event.cbutton.button),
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
