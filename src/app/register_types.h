#pragma once

namespace furrow {

// Every component type of the game, from each library's own list, so scene files can name
// them. The host calls it before loading a scene; later calls do nothing.
void RegisterAllTypes();

}  // namespace furrow
