/*
 * Measures the real time between frames and gives static access to the current world's clock.
 * Every accessor looks up World::Current() at the moment of the call, so none holds state of its
 * own.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/world.h"

namespace furrow {

double WallClock::NextFrameSeconds() {
  auto now = std::chrono::steady_clock::now();
  double seconds = std::chrono::duration<double>(now - last_).count();
  // Stored uncapped, so time cut from a stall is dropped: after 2 s the call returns 0.25 and the
  // next starts from now.
  last_ = now;
  // A long stall (a debugger, a dragged window) must not fling the simulation forward.
  return std::min(seconds, 0.25);
}

float Time::deltaTime() { return static_cast<float>(World::Current().time().deltaTime); }
float Time::unscaledDeltaTime() {
  return static_cast<float>(World::Current().time().unscaledDeltaTime);
}
float Time::time() { return static_cast<float>(World::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
float Time::realtimeSinceStartup() {
  return static_cast<float>(World::Current().time().realtimeSinceStartup);
}
float Time::timeScale() { return static_cast<float>(World::Current().time().timeScale); }
// With 0 as the first argument, a NaN scale also becomes 0.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = std::max(0.0f, scale); }
long Time::frameCount() { return World::Current().time().frameCount; }

}  // namespace furrow
