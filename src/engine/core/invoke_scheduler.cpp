/*
 * Keeps delayed calls in a binary heap whose front is the earliest due, ties going to the lower
 * order number. RunDue pops from that heap while calls pushed meanwhile gather in a second list,
 * merged in at the end. Cancel and IsScheduled therefore look at both lists.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace furrow {

void InvokeScheduler::Push(Entry entry) {
  // Keeps a method that reschedules itself with no delay from holding RunDue's loop forever.
  if (running_) {
    added_.push_back(std::move(entry));
    return;
  }
  heap_.push_back(std::move(entry));
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void InvokeScheduler::Schedule(Behaviour& target, const MethodInfo& method, Ticks due,
                               Ticks repeat) {
  Push(Entry{due, nextOrder_++, repeat, Ref<Behaviour>(&target), &method});
}

void InvokeScheduler::Cancel(const Behaviour& target) {
  auto matches = [&](const Entry& e) { return e.target.Get() == &target; };
  std::erase_if(heap_, matches);
  std::erase_if(added_, matches);
  // Erasing from the middle breaks the heap order, so it is rebuilt.
  std::make_heap(heap_.begin(), heap_.end(), Later);
}

void InvokeScheduler::Cancel(const Behaviour& target, std::string_view method) {
  auto matches = [&](const Entry& e) {
    return e.target.Get() == &target && e.method->name == method;
  };
  std::erase_if(heap_, matches);
  std::erase_if(added_, matches);
  std::make_heap(heap_.begin(), heap_.end(), Later);
}

bool InvokeScheduler::IsScheduled(const Behaviour& target, std::string_view method) const {
  auto matches = [&](const Entry& e) {
    return e.target.Get() == &target && e.method->name == method;
  };
  return std::any_of(heap_.begin(), heap_.end(), matches) ||
         std::any_of(added_.begin(), added_.end(), matches);
}

void InvokeScheduler::RunDue(Ticks now) {
  running_ = true;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    // Taken out of the heap before the call, since the method may itself cancel entries and
    // reshape the heap.
    Entry entry = std::move(heap_.back());
    heap_.pop_back();
    Behaviour* target = entry.target.Get();
    if (!target) continue;  // its behaviour was destroyed
    if (entry.repeat > 0) {
      // Queued before the call, so a Cancel made inside the method finds the repeat too. It counts
      // from the due time, not from now: due 100, repeat 30, run at 145 gives 130, which runs on
      // the next RunDue.
      Entry next = entry;
      next.due = entry.due + entry.repeat;
      next.order = nextOrder_++;
      added_.push_back(std::move(next));
    }
    MethodArg none;
    target->world().Guarded(target, entry.method->name, [&] { entry.method->call(*target, none); });
  }
  running_ = false;
  for (Entry& e : added_) {
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  added_.clear();
}

}  // namespace furrow
