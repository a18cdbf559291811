#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace furrow {

// An event of an ad object. Handlers are attached from the main thread and called on the ad
// network's thread; a handler may attach or detach handlers while it runs.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // `name` lets a caller detach by name, as it would detach a method it attached.
  Id Add(Handler handler, std::string name = {}) {
    std::lock_guard lock(mutex_);
    const Id id = nextId_++;
    entries_.push_back({id, std::move(name), std::move(handler)});
    return id;
  }
  // False when no such handler is attached.
  bool Remove(Id id) {
    std::lock_guard lock(mutex_);
    return EraseLast([id](const Entry& e) { return e.id == id; });
  }
  // Detaches the most recently attached handler of that name.
  bool Remove(std::string_view name) {
    std::lock_guard lock(mutex_);
    return EraseLast([name](const Entry& e) { return e.name == name; });
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }
  // Calls every handler attached when the event starts, in the order attached.
  void Raise(Args... args) const {
    std::vector<Entry> entries;
    {
      std::lock_guard lock(mutex_);
      entries = entries_;
    }
    for (const Entry& entry : entries) entry.handler(args...);
  }

 private:
  struct Entry {
    Id id;
    std::string name;
    Handler handler;
  };
  template <class Match>
  bool EraseLast(Match match) {
    auto found = std::find_if(entries_.rbegin(), entries_.rend(), match);
    if (found == entries_.rend()) return false;
    entries_.erase(std::next(found).base());
    return true;
  }

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace furrow
