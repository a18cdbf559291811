#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace furrow {

class AdNetwork;

// The common part of the SDK's ad objects: banner views and full-screen ads. Always held by
// shared_ptr (made by each class's factory).
class AdHandle : public std::enable_shared_from_this<AdHandle> {
 public:
  virtual ~AdHandle() = default;
  AdHandle(const AdHandle&) = delete;
  AdHandle& operator=(const AdHandle&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  // Set when the network delivers an ad; a full-screen ad clears it when it is shown.
  bool IsLoaded() const { return loaded_; }

  // The network's side: called on the network's thread when an event is due. Each class
  // raises its own events; the default ignores an event the format does not have.
  virtual void DeliverLoaded() = 0;
  virtual void DeliverLoadFailed(const AdError& error) = 0;
  virtual void DeliverOpened() {}
  virtual void DeliverImpression() {}
  virtual void DeliverPaid(const AdValue&) {}
  virtual void DeliverShowFailed(const AdError&) {}
  virtual void DeliverReward(const AdReward&) {}
  virtual void DeliverClosed() {}

  // A full-screen ad shows once: true the first time, then false. Clears the loaded flag.
  bool MarkShown();
  bool wasShown() const { return shown_; }

 protected:
  AdHandle(AdFormat format, std::string unitId);
  // The network this object was created on; throws AdSdkError once it has shut down.
  std::shared_ptr<AdNetwork> network() const;
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  template <class T>
  std::shared_ptr<T> Self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 private:
  AdFormat format_;
  std::string unitId_;
  std::weak_ptr<AdNetwork> network_;
  std::atomic<bool> loaded_ = false;
  std::atomic<bool> shown_ = false;
};

}  // namespace furrow
