/*
 * Gives each listed interstitial and app-open unit the same first-fill delay, spacing and cap
 * group.
 */
#include "app/publisher_ad_caps.h"

#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow {

void ApplyPublisherAdCaps(SimulatedAdNetwork& ads) {
  for (const char* unit :
       {ad_units::kTestInterstitial, ad_units::kInterstitial, ad_units::kInterstitialEcpm,
        ad_units::kInterstitialList0, ad_units::kInterstitialList1, ad_units::kTestAppOpen,
        ad_units::kAppOpen}) {
    // Starts from the unit's current script, so its other settings are kept.
    AdUnitScript script = ads.ScriptFor(unit);
    script.firstFillAfter = kFirstFullScreenAdAfter;
    script.frequencyCap = kFullScreenAdsApart;
    script.capGroup = "unasked full-screen";
    ads.SetScript(unit, script);
  }
}

}  // namespace furrow
