#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace furrow {

class Behaviour;
struct TimeState;

// Holds the coroutines started by behaviours and resumes each when its wait is over.
class RoutineRunner {
 public:
  ~RoutineRunner();
  void Start(Behaviour& owner, Routine routine, std::string_view name, const TimeState& time);
  void StopAll(const Behaviour& owner);
  // Resumes every routine whose wait has ended. Routines started meanwhile wait their turn.
  void ResumeDue(const TimeState& time);

 private:
  struct Running {
    Ref<Behaviour> owner;
    Routine::Handle handle;
    std::string name;
    long resumeFrame = 0;
    Ticks resumeTicks = 0;
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    bool stopped = false;
  };
  // Runs one step; returns false when the routine has finished or failed.
  bool Step(std::size_t index, const TimeState& time);
  void Arm(Running& r, const TimeState& time);
  void Compact();

  std::deque<Running> routines_;  // appending keeps references to running entries valid
  int resuming_ = 0;
};

}  // namespace furrow
