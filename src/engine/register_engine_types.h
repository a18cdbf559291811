#pragma once

namespace furrow {

// The engine's own component types and the structs they use as fields, by the names scene
// files give them. Called once by the host before a scene is loaded; a new
// component type is added to the list in register_engine_types.cpp.
void RegisterEngineTypes();

}  // namespace furrow
