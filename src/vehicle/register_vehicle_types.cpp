#include "vehicle/register_vehicle_types.h"

#include "engine/type_registry.h"
#include "vehicle/driving_camera.h"
#include "vehicle/on_screen_pedal.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

void RegisterVehicleTypes() {
  RegisterType<DrivingCamera>("DrivingCamera");
  RegisterType<OnScreenPedal>("OnScreenPedal");
  RegisterType<VehicleController>("VehicleController");
}

}  // namespace furrow
