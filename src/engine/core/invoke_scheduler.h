#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace furrow {

class Behaviour;
struct MethodInfo;

// Delayed calls by name, in order of due time; ties run in the order they were scheduled.
class InvokeScheduler {
 public:
  // `method` must come from the behaviour's type table (it lives for the whole process).
  // `repeat` 0: once.
  void Schedule(Behaviour& target, const MethodInfo& method, Ticks due, Ticks repeat);
  void Cancel(const Behaviour& target);
  void Cancel(const Behaviour& target, std::string_view method);
  bool IsScheduled(const Behaviour& target, std::string_view method) const;
  // Runs every call due by `now` that was scheduled before this call began; calls scheduled
  // while it runs wait for the next frame.
  void RunDue(Ticks now);
  std::size_t pendingCount() const { return heap_.size() + added_.size(); }

 private:
  struct Entry {
    Ticks due;
    std::uint64_t order;
    Ticks repeat;  // 0: once
    Ref<Behaviour> target;
    const MethodInfo* method;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  void Push(Entry entry);

  std::vector<Entry> heap_;   // min-heap by (due, order)
  std::vector<Entry> added_;  // scheduled while RunDue runs
  bool running_ = false;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace furrow
