#include "platform/device/device.h"

#include "platform/current_slot.h"
#include "platform/device/simulated_device.h"

namespace furrow {
namespace {

CurrentSlot<Device>& Slot() {
  static CurrentSlot<Device> slot;
  return slot;
}

}  // namespace

std::shared_ptr<Device> Device::Current() {
  return Slot().GetOr([] { return std::make_shared<SimulatedDevice>(); });
}

void Device::SetCurrent(std::shared_ptr<Device> device) { Slot().Set(std::move(device)); }

}  // namespace furrow
