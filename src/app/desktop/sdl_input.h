#pragma once

#include <SDL.h>

#include <map>
#include <string_view>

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
  // The key's name in the player's bindings (KnownKeyNames); empty for one the game has no
  // name for. Left and right Shift, Control and Alt are one key each.
  static std::string_view KeyOf(SDL_Scancode key);
  static PadButton PadButtonOf(Uint8 button);

 private:
  InputRouter& router_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace furrow
