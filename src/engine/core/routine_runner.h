#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace furrow {

class Behaviour;
class World;

// Holds the coroutines started by behaviours and resumes each when its wait is over.
class RoutineRunner {
 public:
  explicit RoutineRunner(World& world) : world_(world) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  void Start(Behaviour& owner, Routine routine, std::string_view name, const TimeState& time);
  void StopAll(Behaviour& owner);
  // Resumes every routine whose wait has ended. Routines started meanwhile wait their turn.
  void ResumeDue(const TimeState& time);

 private:
  // An owner is live while any of its entries is not stopped: every way a behaviour goes
  // (destroyed, its object destroyed or deactivated) stops its routines first.
  // The owner and the name (in names_) are in the routine's promise.
  struct Running {
    Routine::Handle handle;
    long resumeFrame = 0;
    Ticks resumeTicks = 0;  // of game or real time, by `kind`
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    bool stopped = false;
  };
  // Runs one step (inside a resuming_ count); returns false when the routine has finished or
  // failed (the failure is reported through the guarded call, as any failure in game code).
  bool Step(std::size_t index, const TimeState& time);
  bool AfterStep(std::size_t index, const TimeState& time);
  void Arm(Running& r, const TimeState& time);
  void Stop(Running& r);
  void Compact();

  World& world_;
  // Entries are reached by index: a step may start routines, which appends.
  std::vector<Running> routines_;
  // Each name once (routines are named by their function), so an entry holds a view.
  std::set<std::string, std::less<>> names_;
  bool anyStopped_ = false;       // entries to drop at the next compaction
  bool framesToDestroy_ = false;  // and coroutine frames with them
  int resuming_ = 0;
};

}  // namespace furrow
