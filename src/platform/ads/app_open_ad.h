#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_handle.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/pending_load.h"

namespace furrow {

// A full-screen ad for the app's opening, loaded by a static call.
class AppOpenAd : public AdHandle {
 public:
  // Exactly one of `ad` and `error` is set.
  using LoadCallback = PendingLoad<AppOpenAd>::Function;

  // The callback runs on the network's thread. Throws AdSdkError.
  static void Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback callback);

  AdEvent<> onAdDismissed;
  AdEvent<const AdError&> onAdFailedToPresent;
  AdEvent<> onAdPresented;
  AdEvent<> onAdImpression;
  AdEvent<const AdValue&> onPaid;

  // A second show of the same ad: onAdFailedToPresent follows.
  void Show();

  ScreenOrientation orientation() const { return orientation_; }

  void DeliverLoaded() override;
  void DeliverLoadFailed(const AdError& error) override;
  void DeliverOpened() override;
  void DeliverImpression() override;
  void DeliverPaid(const AdValue& value) override;
  void DeliverShowFailed(const AdError& error) override;
  void DeliverClosed() override;

 private:
  AppOpenAd(std::string unitId, ScreenOrientation orientation, LoadCallback callback);

  ScreenOrientation orientation_;
  PendingLoad<AppOpenAd> loadCallback_;
};

}  // namespace furrow
