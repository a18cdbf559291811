#pragma once

#include <string_view>

namespace furrow {

// The name in the player's bindings (KnownKeyNames) of a key as the browser's
// KeyboardEvent.code gives it ("KeyW" is "W", "ArrowUp" is "Up"); empty for a key the game has
// no name for. Left and right Shift, Control and Alt are one key each, as on the desktop.
std::string_view KeyNameOfBrowserCode(std::string_view code);

}  // namespace furrow
