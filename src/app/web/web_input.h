#pragma once

#include <emscripten/html5.h>

#include <string>

#include "app/frontend/canvas_fit.h"
#include "app/frontend/input_router.h"
#include "app/frontend/standard_pad.h"

namespace furrow {

class SimulatedAdNetwork;
class World;

// The page's mouse, touches, keys and gamepad for the input router: positions on the canvas in
// canvas units, keys by their code. Every finger is one of the router's fingers, so each works
// the control it is on whatever the others do (InputRouter::FingerPressed); touches are kept
// from turning into mouse events and scrolling the page. The first gamepad in the standard
// layout is read once a frame (StandardPad). The phone's orientation sensor gives the roll the
// tilt mode steers by (the page asks for the permission some browsers need on the first touch).
class WebInput {
 public:
  // Listens on the canvas `target` ("#canvas") and the window's keys.
  WebInput(World& world, SimulatedAdNetwork& ads, const char* target);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Where the canvas's CSS pixels are in canvas units this frame.
  void SetFit(const CanvasFit& fit) { fit_ = fit; }
  InputRouter& router() { return router_; }
  // The gamepad's buttons and stick as they are now, before the frame's driving is applied.
  void ReadGamepads();

  // The roll a player steers by, from the sensor's angles (degrees) and the screen's turn (0,
  // 90, 180 or 270 degrees): in landscape the phone is turned like a wheel about its long side.
  static float RollOf(double beta, double gamma, int screenAngle);

 private:
  // Sets the page's listeners, or takes them away.
  void Listen(bool on);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnOrientation(int type, const EmscriptenDeviceOrientationEvent* event, void* self);

  InputRouter router_;
  std::string target_;
  CanvasFit fit_{1920, 1080};
  StandardPad pad_;
};

}  // namespace furrow
