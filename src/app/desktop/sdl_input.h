#pragma once

#include <SDL.h>

#include <map>

#include "app/frontend/input_router.h"

namespace furrow {

class CanvasFit;

// The desktop's SDL events for the input router: mouse positions in canvas units, keys by
// name, gamepads opened as they are plugged in.
class SdlInput {
 public:
  explicit SdlInput(InputRouter& router) : router_(router) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event, const CanvasFit& fit, int width, int height);
  static NamedKey KeyOf(SDL_Scancode key);

 private:
  InputRouter& router_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace furrow
