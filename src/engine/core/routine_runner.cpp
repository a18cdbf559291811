#include "engine/core/routine_runner.h"

#include <exception>
#include <limits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace furrow {

RoutineRunner::~RoutineRunner() {
  for (Running& r : routines_)
    if (r.handle) r.handle.destroy();
}

inline void RoutineRunner::Arm(Running& r, const TimeState& time) {
  const RoutineWait& wait = r.handle.promise().wait;
  r.kind = wait.kind;
  r.resumeFrame = time.frameCount + 1;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      break;
    case RoutineWait::Kind::GameSeconds:
      r.resumeTicks = time.timeTicks + DelayTicks(wait.seconds);
      break;
    case RoutineWait::Kind::RealSeconds:
      r.resumeTicks = time.realtimeTicks + DelayTicks(wait.seconds);
      break;
  }
}

// A routine stopped while none runs goes at once; one stopped from inside a step may be the
// routine that is running, so its frame waits for the next compaction.
void RoutineRunner::Stop(Running& r) {
  if (r.stopped) return;
  r.stopped = true;
  r.resumeFrame = std::numeric_limits<long>::max();
  --r.handle.promise().owner->runningRoutines_;
  anyStopped_ = true;
  if (resuming_ == 0) {
    r.handle.destroy();
    r.handle = {};
  } else {
    framesToDestroy_ = true;
  }
}

bool RoutineRunner::Step(std::size_t index, const TimeState& time) {
  Routine::Handle handle = routines_[index].handle;
  world_.Guarded(handle.promise().owner, *handle.promise().name,
                 [handle]() mutable { handle.resume(); });
  return AfterStep(index, time);
}

bool RoutineRunner::AfterStep(std::size_t index, const TimeState& time) {
  Routine::Handle handle = routines_[index].handle;
  if (std::exception_ptr& thrown = handle.promise().exception) {
    std::exception_ptr failure = std::exchange(thrown, nullptr);
    world_.Guarded(handle.promise().owner, *handle.promise().name,
                   [&failure] { std::rethrow_exception(failure); });
    return false;
  }
  if (handle.done()) return false;
  Arm(routines_[index], time);
  return true;
}

void RoutineRunner::Start(Behaviour& owner, Routine routine, std::string_view name,
                          const TimeState& time) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  Running& r = routines_.emplace_back();
  r.handle = handle;
  auto known = names_.find(name);
  handle.promise().owner = &owner;
  handle.promise().name = known != names_.end() ? &*known : &*names_.emplace(name).first;
  ++owner.runningRoutines_;
  std::size_t index = routines_.size() - 1;
  ++resuming_;
  bool more = Step(index, time);
  --resuming_;
  if (!more) Stop(routines_[index]);
  if (resuming_ == 0 && framesToDestroy_) Compact();
}

void RoutineRunner::StopAll(Behaviour& owner) {
  // From the back: a scene is torn down last object first.
  for (std::size_t i = routines_.size(); i-- > 0 && owner.runningRoutines_ > 0;)
    if (!routines_[i].stopped && routines_[i].handle.promise().owner == &owner) Stop(routines_[i]);
  if (resuming_ == 0 && framesToDestroy_) Compact();
}

void RoutineRunner::ResumeDue(const TimeState& time) {
  // What a guarded call holds around game code is held once around the pass (inside a frame
  // the frame holds it already), and a resume cannot throw (the promise keeps what the body
  // throws), so a step costs little more than the resume; a failure is reported after it.
  World::DispatchScope scope(world_);
  PrefsStore::WriteGroup writes(world_.prefs());
  ++resuming_;  // the frames of routines that end here go at the compaction below
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Running& r = routines_[i];
    // A stopped routine's frame never comes (see Stop).
    if (time.frameCount < r.resumeFrame) continue;
    if (r.kind != RoutineWait::Kind::NextFrame &&
        (r.kind == RoutineWait::Kind::GameSeconds ? time.timeTicks : time.realtimeTicks) <
            r.resumeTicks)
      continue;
    r.handle.resume();
    // The step may have started routines: the entry is found again by its index.
    Running& stepped = routines_[i];
    const Routine::Handle handle = stepped.handle;
    if (!handle.promise().exception && !handle.done()) {
      Arm(stepped, time);  // waiting again: the common case, without a call
      continue;
    }
    if (!AfterStep(i, time)) Stop(routines_[i]);
  }
  --resuming_;
  Compact();
}

void RoutineRunner::Compact() {
  if (!anyStopped_) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].stopped) {
      if (routines_[i].handle) routines_[i].handle.destroy();
      continue;
    }
    routines_[kept++] = routines_[i];
  }
  routines_.resize(kept);
  anyStopped_ = false;
  framesToDestroy_ = false;
}

}  // namespace furrow
