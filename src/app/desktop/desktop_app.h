#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/desktop_options.h"

namespace furrow {

// The desktop game: a window that draws the world in 3D from the driving camera, the UI and
// the ads over it, plays its sounds and takes keyboard, mouse and gamepad. The world runs in
// fixed frames of 0.02 s paced by the wall clock (FrameStepper), drawn once per display
// refresh.
class DesktopApp {
 public:
  // The exit code; nullopt when no window can be opened (no display), with the reason in
  // `why`, so the caller may fall back to the headless game.
  static std::optional<int> Run(DesktopOptions options, std::ostream& out, std::string& why);
};

}  // namespace furrow
