#pragma once

#include <functional>
#include <memory>

#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"

namespace furrow {

class AdHandle;

// The ad network behind the SDK's ad objects. The ad objects forward every call here; the
// network raises their events later, on its own thread.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The installed network. Throws AdSdkError when none is installed: someone has to pump it.
  static std::shared_ptr<AdNetwork> Current();
  // Pass nullptr to uninstall.
  static void SetCurrent(std::shared_ptr<AdNetwork> network);

  virtual void Initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;
  // Every call may throw AdSdkError.
  virtual void Create(const std::shared_ptr<AdHandle>& ad) = 0;
  virtual void Load(const std::shared_ptr<AdHandle>& ad, const AdRequest& request) = 0;
  virtual void Show(const std::shared_ptr<AdHandle>& ad) = 0;
  virtual void Hide(const std::shared_ptr<AdHandle>& ad) = 0;
  virtual void Destroy(const std::shared_ptr<AdHandle>& ad) = 0;
};

}  // namespace furrow
