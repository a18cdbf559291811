/*
 * Runs the four libraries' registrations once per process; a thread calling meanwhile waits until
 * they are complete, so it can use the types afterwards.
 */
#include "app/register_types.h"

#include <mutex>

#include "engine/register_engine_types.h"
#include "gameplay/register_game_types.h"
#include "platform/register_platform_types.h"
#include "vehicle/register_vehicle_types.h"

namespace furrow {

void RegisterAllTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterEngineTypes();
    RegisterVehicleTypes();
    RegisterPlatformTypes();
    RegisterGameTypes();
  });
}

}  // namespace furrow
