/*
 * Passes the browser's mouse, wheel, touch, key and orientation events to the input router. The
 * constructor registers static callbacks with `this` as their user data; each casts that pointer
 * back, converts what it was given and calls router_, so the object must stay at one address while
 * it listens. Positions go through fit_, so they follow the latest SetFit. Gamepads send nothing
 * here: ReadGamepads polls them and hands the reading to pad_, which drives the same router.
 */
#include "app/web/web_input.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "app/frontend/browser_key_names.h"

// The page's side: web/page_library.js. The screen's turn from its natural way up, in degrees.
extern "C" int furrow_page_screen_angle();

namespace furrow {

// The members are all built before the body runs, so a callback finds the router and fit ready.
WebInput::WebInput(World& world, SimulatedAdNetwork& ads, const char* target)
    : router_(world, ads), target_(target) {
  Listen(true);
}

// Takes the callbacks away while router_ and target_ still exist; otherwise a later event would
// reach a destroyed object.
WebInput::~WebInput() { Listen(false); }

// A null callback removes the listener set for the same target and event, so one list serves both
// directions: an event added here is also removed. Keys are heard on the window because a canvas
// without focus gets none.
void WebInput::Listen(bool on) {
  const char* canvas = target_.c_str();
  void* self = on ? this : nullptr;
  emscripten_set_mousedown_callback(canvas, self, true, on ? OnMouse : nullptr);
  emscripten_set_mouseup_callback(canvas, self, true, on ? OnMouse : nullptr);
  emscripten_set_mousemove_callback(canvas, self, true, on ? OnMouse : nullptr);
  emscripten_set_mouseleave_callback(canvas, self, true, on ? OnMouse : nullptr);
  emscripten_set_wheel_callback(canvas, self, true, on ? OnWheel : nullptr);
  emscripten_set_touchstart_callback(canvas, self, true, on ? OnTouch : nullptr);
  emscripten_set_touchmove_callback(canvas, self, true, on ? OnTouch : nullptr);
  emscripten_set_touchend_callback(canvas, self, true, on ? OnTouch : nullptr);
  emscripten_set_touchcancel_callback(canvas, self, true, on ? OnTouch : nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, on ? OnKey : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, on ? OnKey : nullptr);
  emscripten_set_deviceorientation_callback(self, true, on ? OnOrientation : nullptr);
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  const float x = input.fit_.ToCanvasX(static_cast<float>(event->targetX));
  const float y = input.fit_.ToCanvasY(static_cast<float>(event->targetY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // Only the main button presses or releases; the others are still consumed by the `true`
      // below.
      if (event->button == 0) input.router_.PointerPressed(x, y);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button == 0) input.router_.PointerReleased(x, y);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      input.router_.PointerMoved(x, y);
      break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      input.router_.PointerLeft();
      break;
    default:
      return false;
  }
  return true;
}

EM_BOOL WebInput::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
  // The page's wheel counts pixels or lines downward; a notch is about 100 pixels or 3 lines.
  const double perNotch = event->deltaMode == DOM_DELTA_PIXEL ? 100 : 3;
  // Falls back to the sideways delta when there is no vertical one. The sign is flipped so up is
  // positive: 200 pixels upward arrive as -200 and give +2 notches.
  const double delta = event->deltaY != 0 ? event->deltaY : event->deltaX;
  static_cast<WebInput*>(self)->router_.Wheel(static_cast<float>(-delta / perNotch));
  return true;
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that did not change in this event; passing them on would press
    // or release them again.
    if (!touch.isChanged) continue;
    const float x = input.fit_.ToCanvasX(static_cast<float>(touch.targetX));
    const float y = input.fit_.ToCanvasY(static_cast<float>(touch.targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.router_.FingerPressed(touch.identifier, x, y);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.router_.FingerMoved(touch.identifier, x, y);
        break;
      // Touch end and touch cancel both let the finger go, so a cancelled touch cannot leave a
      // control held.
      default:
        input.router_.FingerReleased(touch.identifier, x, y);
        break;
    }
  }
  return true;
}

void WebInput::ReadGamepads() {
  // Sampling has to come before the status calls, which read the sampled snapshot. If it fails,
  // pad_ is not updated at all.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  // The first pad in the standard layout drives; a pad gone reads as one let go.
  StandardPad::State state;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
        std::string_view(pad.mapping) != "standard")
      continue;
    // Bounded by both the pad's count and the state's. The larger of the two readings counts, so a
    // button that reports only pressed or not still reads 1.
    for (int b = 0; b < std::min(pad.numButtons, StandardPad::kButtons); ++b)
      state.buttons[static_cast<std::size_t>(b)] =
          static_cast<float>(std::max(pad.analogButton[b], pad.digitalButton[b] ? 1.0 : 0.0));
    if (pad.numAxes > 0) state.leftX = static_cast<float>(pad.axis[0]);
    break;
  }
  pad_.Read(state, router_);
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  const std::string_view key = KeyNameOfBrowserCode(event->code);
  if (key.empty()) return false;  // the page keeps its own keys
  // A held key's repeats are not forwarded but still return true, which keeps the browser from
  // acting on them.
  if (!event->repeat)
    static_cast<WebInput*>(self)->router_.Key(key, type == EMSCRIPTEN_EVENT_KEYDOWN,
                                              event->shiftKey);
  return true;
}

// The remainder is brought into 0 to 359 first, since browsers may report a turn as negative: -90
// becomes 270. With beta 20 and gamma 5 the roll is 5 at angle 0, 20 at 90, -5 at 180 and -20 at
// 270. Beta can reach 180 either way, hence the clamp to 90.
float WebInput::RollOf(double beta, double gamma, int screenAngle) {
  double roll = gamma;
  switch (((screenAngle % 360) + 360) % 360) {
    case 90:
      roll = beta;
      break;
    case 180:
      roll = -gamma;
      break;
    case 270:
      roll = -beta;
      break;
    default:
      break;
  }
  return static_cast<float>(std::clamp(roll, -90.0, 90.0));
}

EM_BOOL WebInput::OnOrientation(int, const EmscriptenDeviceOrientationEvent* event, void* self) {
  static_cast<WebInput*>(self)->router_.Tilted(
      RollOf(event->beta, event->gamma, furrow_page_screen_angle()));
  return false;
}

}  // namespace furrow
