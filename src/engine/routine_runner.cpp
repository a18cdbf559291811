/*
 * Keeps started coroutines in a deque and drives each from one wait to the next. Start gives a
 * routine its first resume at once, Step resumes it and Arm records when it is due again, which
 * ResumeDue then tests. Entries are only marked stopped while a routine is running; Compact
 * destroys and erases them once no resume is in progress, so indices stay valid throughout a step.
 */
#include "engine/routine_runner.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/time.h"
#include "engine/world.h"

namespace furrow {

RoutineRunner::~RoutineRunner() {
  for (Running& r : routines_)
    if (r.handle) r.handle.destroy();
}

void RoutineRunner::Arm(Running& r, const TimeState& time) {
  const RoutineWait& wait = r.handle.promise().wait;
  r.kind = wait.kind;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      r.resumeFrame = time.frameCount + 1;
      break;
    case RoutineWait::Kind::GameSeconds:
      r.resumeTicks = time.timeTicks + DelayTicks(wait.seconds);
      // The frame bound makes even a zero-second wait last until the next frame.
      r.resumeFrame = time.frameCount + 1;
      break;
    case RoutineWait::Kind::RealSeconds:
      r.resumeTicks = time.realtimeTicks + DelayTicks(wait.seconds);
      r.resumeFrame = time.frameCount + 1;
      break;
  }
}

bool RoutineRunner::Step(std::size_t index, const TimeState& time) {
  Running& r = routines_[index];
  Behaviour* owner = r.owner.Get();
  if (!owner) return false;
  Routine::Handle handle = r.handle;
  ++resuming_;
  owner->world().Guarded(owner, r.name, [&] {
    handle.resume();
    // The stored exception is cleared, then rethrown inside Guarded so that it surfaces under the
    // owner and routine name.
    if (auto e = handle.promise().exception) {
      handle.promise().exception = nullptr;
      std::rethrow_exception(e);
    }
  });
  --resuming_;
  if (handle.done()) return false;
  Arm(routines_[index], time);
  return true;
}

void RoutineRunner::Start(Behaviour& owner, Routine routine, std::string_view name,
                          const TimeState& time) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  routines_.push_back(Running{Ref<Behaviour>(&owner), handle, std::string(name)});
  std::size_t index = routines_.size() - 1;
  if (!Step(index, time)) routines_[index].stopped = true;
  if (resuming_ == 0) Compact();
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  for (Running& r : routines_)
    if (r.owner.Get() == &owner) r.stopped = true;
  if (resuming_ == 0) Compact();
}

void RoutineRunner::ResumeDue(const TimeState& time) {
  // The count is taken first, so routines appended during this pass are not resumed again in it.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Running& r = routines_[i];
    if (r.stopped || time.frameCount < r.resumeFrame) continue;
    if (r.kind == RoutineWait::Kind::GameSeconds && time.timeTicks < r.resumeTicks) continue;
    if (r.kind == RoutineWait::Kind::RealSeconds && time.realtimeTicks < r.resumeTicks) continue;
    if (!Step(i, time)) routines_[i].stopped = true;
  }
  Compact();
}

void RoutineRunner::Compact() {
  // Destroys the coroutine frame of each entry it reports as finished, so it must run once per
  // entry.
  auto finished = [](Running& r) {
    if (!r.stopped && r.owner.IsLive()) return false;
    if (r.handle) r.handle.destroy();
    return true;
  };
  if (std::any_of(routines_.begin(), routines_.end(),
                  [](const Running& r) { return r.stopped || !r.owner.IsLive(); }))
    std::erase_if(routines_, finished);
}

}  // namespace furrow
