#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_handle.h"
#include "platform/ads/ad_request.h"

namespace furrow {

// A full-screen video that earns a reward when watched to the end. One show per object.
class RewardedAd : public AdHandle {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string unitId);

  AdEvent<> onAdLoaded;
  AdEvent<const AdError&> onAdFailedToLoad;
  AdEvent<> onAdOpening;
  AdEvent<const AdError&> onAdFailedToShow;
  AdEvent<const AdReward&> onUserEarnedReward;
  AdEvent<> onAdClosed;

  void Load(const AdRequest& request);
  // Not loaded or already shown: onAdFailedToShow follows.
  void Show();

  void DeliverLoaded() override;
  void DeliverLoadFailed(const AdError& error) override;
  void DeliverOpened() override;
  void DeliverShowFailed(const AdError& error) override;
  void DeliverReward(const AdReward& reward) override;
  void DeliverClosed() override;

 private:
  explicit RewardedAd(std::string unitId);
};

}  // namespace furrow
