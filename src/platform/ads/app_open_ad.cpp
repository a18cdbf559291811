/*
 * Loads an app-open ad through a static call and turns the network's deliveries into the load
 * callback or the ad's events. Load builds the ad, registers it and then asks for its content,
 * while the caller first receives the ad in the callback and can show it from there.
 */
#include "platform/ads/app_open_ad.h"

#include <utility>

#include "platform/ads/ad_network.h"

namespace furrow {

AppOpenAd::AppOpenAd(std::string unitId, ScreenOrientation orientation, LoadCallback callback)
    : AdHandle(AdFormat::AppOpen, std::move(unitId)),
      orientation_(orientation),
      loadCallback_(std::move(callback)) {}

void AppOpenAd::Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback) {
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<AppOpenAd> ad(new AppOpenAd(std::move(unitId), orientation, std::move(callback)));
  std::shared_ptr<AdNetwork> network = ad->network();
  network->Create(ad);
  network->Load(ad, request);
}

void AppOpenAd::Show() { network()->Show(shared_from_this()); }

void AppOpenAd::DeliverLoaded() {
  // Set before the callback runs, so the callback already sees a loaded ad.
  SetLoaded(true);
  loadCallback_.Loaded(Self<AppOpenAd>());
}

void AppOpenAd::DeliverLoadFailed(const AdError& error) { loadCallback_.Failed(error); }

void AppOpenAd::DeliverOpened() { onAdPresented.Raise(); }
void AppOpenAd::DeliverImpression() { onAdImpression.Raise(); }
void AppOpenAd::DeliverPaid(const AdValue& value) { onPaid.Raise(value); }
void AppOpenAd::DeliverShowFailed(const AdError& error) { onAdFailedToPresent.Raise(error); }
void AppOpenAd::DeliverClosed() { onAdDismissed.Raise(); }

}  // namespace furrow
