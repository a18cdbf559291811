#include "app/frontend/standard_pad.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow {
namespace {

bool SameInput(const DeviceInput& a, const DeviceInput& b) {
  return a.accelerate == b.accelerate && a.reverse == b.reverse && a.brake == b.brake &&
         a.left == b.left && a.right == b.right && a.joystickX == b.joystickX &&
         a.joystickY == b.joystickY;
}

// A browser's pad reaches the router as the desktop's does: the right trigger and the stick
// hold what a desktop pad's axes would, and a pad that goes away lets everything go.
TEST(StandardPadTest, TriggersAndStickReachTheRouterAndAPadGoneLetsGo) {
  World world;
  auto ads = std::make_shared<SimulatedAdNetwork>();
  InputRouter router(world, *ads);
  StandardPad pad;
  StandardPad::State state;
  state.buttons[7] = 0.8f;
  state.leftX = 0.5f;
  pad.Read(state, router);
  HeldControls held;
  held.forwardTrigger = 0.8f;
  held.stickX = 0.5f;
  EXPECT_TRUE(SameInput(router.Device(), InputRouter::ToDevice(MobileControls::mode(), held)));
  pad.Read(StandardPad::State{}, router);
  EXPECT_TRUE(SameInput(router.Device(), InputRouter::ToDevice(MobileControls::mode(), {})));
  ads->Shutdown();
}

}  // namespace
}  // namespace furrow
