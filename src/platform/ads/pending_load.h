#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/ads/ad_types.h"

namespace furrow {

// The callback of a static-style load: called once, with the ad or with the error.
template <class Ad>
class PendingLoad {
 public:
  using Function = std::function<void(std::shared_ptr<Ad> ad, const AdError* error)>;

  explicit PendingLoad(Function function) : function_(std::move(function)) {}

  void Loaded(std::shared_ptr<Ad> ad) {
    if (Function function = Take()) function(std::move(ad), nullptr);
  }
  void Failed(const AdError& error) {
    if (Function function = Take()) function(nullptr, &error);
  }

 private:
  Function Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(function_, nullptr);
  }

  std::mutex mutex_;
  Function function_;
};

}  // namespace furrow
