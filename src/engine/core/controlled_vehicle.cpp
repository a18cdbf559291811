/*
 * Remembers who handed out the controls, so a late Release by an earlier holder leaves the current
 * vehicle alone.
 */
#include "engine/core/controlled_vehicle.h"

#include "engine/core/component.h"

namespace furrow {

void ControlledVehicle::Set(Component& by, Component* vehicle) {
  by_ = &by;
  vehicle_ = vehicle;
}

void ControlledVehicle::Release(const Component& by) {
  if (by_.Get() != &by) return;
  by_.Reset();
  vehicle_.Reset();
}

}  // namespace furrow
