#pragma once

namespace furrow {

// The platform layer's component types, by the names scene files give them. Called once by
// the host before a scene is loaded; a new component type is added to the list in
// register_platform_types.cpp.
void RegisterPlatformTypes();

}  // namespace furrow
