#include "platform/android/java_bridge.h"

#include "platform/android/simulated_java_bridge.h"
#include "platform/current_slot.h"

namespace furrow {
namespace {

CurrentSlot<JavaBridge>& Slot() {
  static CurrentSlot<JavaBridge> slot;
  return slot;
}

}  // namespace

std::shared_ptr<JavaBridge> JavaBridge::Current() {
  return Slot().GetOr([] { return std::make_shared<SimulatedJavaBridge>(); });
}

void JavaBridge::SetCurrent(std::shared_ptr<JavaBridge> bridge) { Slot().Set(std::move(bridge)); }

}  // namespace furrow
