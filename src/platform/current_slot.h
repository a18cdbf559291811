#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace furrow {

// The one instance of a platform service that game code reaches by a static accessor; the app
// and tests replace it. Safe to read from any thread.
template <class T>
class CurrentSlot {
 public:
  // The one slot of T in the program.
  static CurrentSlot& Of() {
    static CurrentSlot slot;
    return slot;
  }

  std::shared_ptr<T> Get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  // Makes the default with `make` when nothing is installed.
  template <class Make>
  std::shared_ptr<T> GetOr(Make make) {
    std::lock_guard lock(mutex_);
    if (!value_) value_ = make();
    return value_;
  }
  void Set(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};

}  // namespace furrow
