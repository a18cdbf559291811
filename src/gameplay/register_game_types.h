#pragma once

namespace furrow {

// The game's component types (gameplay, menus, progress, ads, analytics: one library), by
// the names scene files give them. Called once by the host before a scene is loaded; a new
// component type is added to the list in register_game_types.cpp.
void RegisterGameTypes();

}  // namespace furrow
