#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_handle.h"
#include "platform/ads/ad_request.h"

namespace furrow {

// A full-screen ad shown at a transition. One show per object.
class InterstitialAd : public AdHandle {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string unitId);

  AdEvent<> onAdLoaded;
  AdEvent<const AdError&> onAdFailedToLoad;
  AdEvent<> onAdOpening;
  AdEvent<> onAdClosed;

  void Load(const AdRequest& request);
  // Shows nothing when the ad has not loaded or was shown already.
  void Show();

  void DeliverLoaded() override;
  void DeliverLoadFailed(const AdError& error) override;
  void DeliverOpened() override;
  void DeliverClosed() override;

 private:
  explicit InterstitialAd(std::string unitId);
};

}  // namespace furrow
