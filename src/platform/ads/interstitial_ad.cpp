/*
 * Forwards an interstitial's calls to the network and raises the network's deliveries as the ad's
 * events. Create registers the ad before returning it, so a throw there leaves the caller without
 * one. The usual order is Create, Load, wait for onAdLoaded, then Show.
 */
#include "platform/ads/interstitial_ad.h"

#include <utility>

#include "platform/ads/ad_network.h"

namespace furrow {

InterstitialAd::InterstitialAd(std::string unitId)
    : AdHandle(AdFormat::Interstitial, std::move(unitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(unitId)));
  ad->network()->Create(ad);
  return ad;
}

void InterstitialAd::Load(const AdRequest& request) {
  network()->Load(shared_from_this(), request);
}

void InterstitialAd::Show() { network()->Show(shared_from_this()); }

void InterstitialAd::DeliverLoaded() {
  // Set before the event, so a handler already sees a loaded ad.
  SetLoaded(true);
  onAdLoaded.Raise();
}

void InterstitialAd::DeliverLoadFailed(const AdError& error) { onAdFailedToLoad.Raise(error); }
void InterstitialAd::DeliverOpened() { onAdOpening.Raise(); }
void InterstitialAd::DeliverClosed() { onAdClosed.Raise(); }

}  // namespace furrow
