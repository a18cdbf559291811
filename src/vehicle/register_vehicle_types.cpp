/*
 * Registers each vehicle component type under a fixed name, one call per type.
 */
#include "vehicle/register_vehicle_types.h"

#include "engine/core/type_registry.h"
#include "vehicle/driving_camera.h"
#include "vehicle/engine_sound.h"
#include "vehicle/mobile_control_groups.h"
#include "vehicle/on_screen_control.h"
#include "vehicle/on_screen_pedal.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_wheels.h"

namespace furrow {

void RegisterVehicleTypes() {
  // The string is the name scene files use, so changing one breaks the scenes that hold it;
  // renaming the C++ class alone does not.
  RegisterType<DrivingCamera>("DrivingCamera");
  RegisterType<EngineSound>("EngineSound");
  RegisterType<MobileControlGroups>("MobileControlGroups");
  RegisterType<OnScreenControl>("OnScreenControl");
  RegisterType<OnScreenPedal>("OnScreenPedal");
  RegisterType<VehicleController>("VehicleController");
  RegisterType<VehicleWheels>("VehicleWheels");
}

}  // namespace furrow
