/*
 * Keeps one device for the whole program in a shared slot, and builds a simulated one when a read
 * finds the slot empty.
 */
#include "platform/device/device.h"

#include "platform/current_slot.h"
#include "platform/device/simulated_device.h"

namespace furrow {
std::shared_ptr<Device> Device::Current() {
  return CurrentSlot<Device>::Of().GetOr([] { return std::make_shared<SimulatedDevice>(); });
}

void Device::SetCurrent(std::shared_ptr<Device> device) {
  CurrentSlot<Device>::Of().Set(std::move(device));
}

}  // namespace furrow
