#pragma once

namespace furrow {

// The vehicle's component types, by the names scene files give them. Called once by the host before
// a scene is loaded; a new component type is added to the list in register_vehicle_types.cpp.
void RegisterVehicleTypes();

}  // namespace furrow
