/*
 * Forwards a rewarded video's calls to the network and raises its deliveries as events. The reward
 * has an event of its own, so a close alone does not mean that anything was earned.
 */
#include "platform/ads/rewarded_ad.h"

#include <utility>

#include "platform/ads/ad_network.h"

namespace furrow {

RewardedAd::RewardedAd(std::string unitId) : AdHandle(AdFormat::Rewarded, std::move(unitId)) {}

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
  std::shared_ptr<RewardedAd> ad(new RewardedAd(std::move(unitId)));
  ad->network()->Create(ad);
  return ad;
}

void RewardedAd::Load(const AdRequest& request) { network()->Load(shared_from_this(), request); }

void RewardedAd::Show() { network()->Show(shared_from_this()); }

void RewardedAd::DeliverLoaded() {
  // Handlers of onAdLoaded rely on this being set first.
  SetLoaded(true);
  onAdLoaded.Raise();
}

void RewardedAd::DeliverLoadFailed(const AdError& error) { onAdFailedToLoad.Raise(error); }
void RewardedAd::DeliverOpened() { onAdOpening.Raise(); }
void RewardedAd::DeliverShowFailed(const AdError& error) { onAdFailedToShow.Raise(error); }
// When the simulated network closes a watched ad itself, this runs just before DeliverClosed.
void RewardedAd::DeliverReward(const AdReward& reward) { onUserEarnedReward.Raise(reward); }
void RewardedAd::DeliverClosed() { onAdClosed.Raise(); }

}  // namespace furrow
