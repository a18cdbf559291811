/*
 * Loads a rewarded interstitial through a static call and passes its reward to the callback given
 * to Show, not to an event. Show runs on the caller's thread and the reward arrives on the
 * network's, so a mutex guards the stored callback.
 */
#include "platform/ads/rewarded_interstitial_ad.h"

#include <utility>

#include "platform/ads/ad_network.h"

namespace furrow {

RewardedInterstitialAd::RewardedInterstitialAd(std::string unitId, LoadCallback callback)
    : AdHandle(AdFormat::RewardedInterstitial, std::move(unitId)),
      loadCallback_(std::move(callback)) {}

void RewardedInterstitialAd::Load(std::string unitId, const AdRequest& request,
                                  LoadCallback callback) {
  std::shared_ptr<RewardedInterstitialAd> ad(
      new RewardedInterstitialAd(std::move(unitId), std::move(callback)));
  std::shared_ptr<AdNetwork> network = ad->network();
  network->Create(ad);
  network->Load(ad, request);
}

void RewardedInterstitialAd::Show(EarnedCallback onEarned) {
  {
    std::lock_guard lock(mutex_);
    // Stored before the network hears of the show, so the reward cannot arrive ahead of its
    // callback.
    earnedCallback_ = std::move(onEarned);
  }
  network()->Show(shared_from_this());
}

void RewardedInterstitialAd::DeliverLoaded() {
  SetLoaded(true);
  loadCallback_.Loaded(Self<RewardedInterstitialAd>());
}

void RewardedInterstitialAd::DeliverLoadFailed(const AdError& error) {
  loadCallback_.Failed(error);
}

void RewardedInterstitialAd::DeliverReward(const AdReward& reward) {
  EarnedCallback callback;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and called after it is released; a callback that calls Show again
    // would otherwise deadlock on the mutex.
    callback = earnedCallback_;
  }
  // Show accepts an empty callback; the reward then goes unreported.
  if (callback) callback(reward);
}

void RewardedInterstitialAd::DeliverOpened() { onAdPresented.Raise(); }
void RewardedInterstitialAd::DeliverPaid(const AdValue& value) { onPaid.Raise(value); }
void RewardedInterstitialAd::DeliverShowFailed(const AdError& error) {
  onAdFailedToPresent.Raise(error);
}
void RewardedInterstitialAd::DeliverClosed() { onAdDismissed.Raise(); }

}  // namespace furrow
