#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_handle.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/pending_load.h"

namespace furrow {

// A full-screen ad with a reward, loaded by a static call that hands over the ad once loaded.
class RewardedInterstitialAd : public AdHandle {
 public:
  // Exactly one of `ad` and `error` is set.
  using LoadCallback = PendingLoad<RewardedInterstitialAd>::Function;
  using EarnedCallback = std::function<void(const AdReward& reward)>;

  // The callback runs on the network's thread. Throws AdSdkError.
  static void Load(std::string unitId, const AdRequest& request, LoadCallback callback);

  AdEvent<const AdError&> onAdFailedToPresent;
  AdEvent<> onAdPresented;
  AdEvent<> onAdDismissed;
  AdEvent<const AdValue&> onPaid;

  // A second show of the same ad: onAdFailedToPresent follows.
  void Show(EarnedCallback onEarned);

  void DeliverLoaded() override;
  void DeliverLoadFailed(const AdError& error) override;
  void DeliverOpened() override;
  void DeliverPaid(const AdValue& value) override;
  void DeliverShowFailed(const AdError& error) override;
  void DeliverReward(const AdReward& reward) override;
  void DeliverClosed() override;

 private:
  RewardedInterstitialAd(std::string unitId, LoadCallback callback);

  PendingLoad<RewardedInterstitialAd> loadCallback_;
  std::mutex mutex_;
  EarnedCallback earnedCallback_;
};

}  // namespace furrow
