#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace furrow {

// Supplies the real time that passed since the previous frame.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NextFrameSeconds() = 0;
};

// Every frame lasts the same time: tests, scenarios and the autopilot.
class FixedClock : public Clock {
 public:
  explicit FixedClock(double step) : step_(step) {}
  double NextFrameSeconds() override { return step_; }
  double step() const { return step_; }
  void SetStep(double step) { step_ = step; }

 private:
  double step_;
};

// Measures the wall clock: the desktop front end.
class WallClock : public Clock {
 public:
  double NextFrameSeconds() override;

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Time is counted in whole ticks of a nanosecond and only shown as seconds, so a fixed step
// adds up without drift: k frames of 0.02 s are exactly k * 0.02 s, and a wait of k steps ends
// after exactly k steps.
using Ticks = std::int64_t;
// A frame's length, to the nearest tick (saturating far beyond any real run).
Ticks TicksOf(double seconds);
// A wait the game asked for, to the nearest microsecond: a float's noise (0.1f is 0.1000000015)
// must not push it a frame later.
Ticks DelayTicks(double seconds);
double SecondsOf(Ticks ticks);

// The frame's times, read by game code through the static accessors. The seconds are the
// ticks shown as seconds; schedules compare ticks.
struct TimeState {
  Ticks timeTicks = 0;
  Ticks unscaledTicks = 0;
  Ticks realtimeTicks = 0;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double timeScale = 1;
  long frameCount = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are stored as 0
  static long frameCount();
};

}  // namespace furrow
