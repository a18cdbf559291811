/*
 * Converts between seconds and whole ticks, measures real frames, and serves game code the times
 * of the current world. The Time accessors read the state of World::Current() on each call and
 * narrow its doubles to float.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace furrow {

double WallClock::NextFrameSeconds() {
  auto now = std::chrono::steady_clock::now();
  double seconds = std::chrono::duration<double>(now - last_).count();
  // Takes the full reading even when the result is cut to 0.25, so the rest of a stall is dropped,
  // not spread over later frames.
  last_ = now;
  // A long stall (a debugger, a dragged window) must not fling the simulation forward.
  return std::min(seconds, 0.25);
}

namespace {
constexpr double kTicksPerSecond = 1e9;
constexpr double kTicksPerMicrosecond = 1e3;
// Beyond a century every schedule is as good as never; keeps sums far from overflow.
constexpr double kMostTicks = 100.0 * 365 * 24 * 3600 * kTicksPerSecond;

// NaN and negative values become 0. The cap, about 3.15e18, fits in 64 bits, and so does the sum
// of two such values.
Ticks Saturated(double ticks) {
  if (std::isnan(ticks) || ticks <= 0) return 0;
  return static_cast<Ticks>(std::llround(std::min(ticks, kMostTicks)));
}
}  // namespace

Ticks TicksOf(double seconds) { return Saturated(seconds * kTicksPerSecond); }

Ticks DelayTicks(double seconds) {
  double micro = seconds * 1e6;
  // Written as a negated comparison so that NaN also lands here and waits the longest time, rather
  // than ending at once.
  if (!(micro < kMostTicks / kTicksPerMicrosecond)) return Saturated(kMostTicks);
  // For 0.1f, 100000.0015 microseconds round to 100000, giving exactly 100000000 ticks.
  return Saturated(std::round(micro) * kTicksPerMicrosecond);
}

double SecondsOf(Ticks ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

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
// With 0 as the first argument, std::max also turns NaN into 0.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = std::max(0.0f, scale); }
long Time::frameCount() { return World::Current().time().frameCount; }

}  // namespace furrow
