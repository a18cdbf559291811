/*
 * Holds the program-wide Java bridge in a shared slot, with a factory that builds the simulated
 * bridge when the slot has none to give.
 */
#include "platform/android/java_bridge.h"

#include "platform/android/simulated_java_bridge.h"
#include "platform/current_slot.h"

namespace furrow {
std::shared_ptr<JavaBridge> JavaBridge::Current() {
  return CurrentSlot<JavaBridge>::Of().GetOr(
      [] { return std::make_shared<SimulatedJavaBridge>(); });
}

void JavaBridge::SetCurrent(std::shared_ptr<JavaBridge> bridge) {
  CurrentSlot<JavaBridge>::Of().Set(std::move(bridge));
}

}  // namespace furrow
