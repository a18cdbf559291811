/*
 * Turns off automatic closing in the network's default ad script and keeps its other settings.
 */
#include "app/player_closes_ads.h"

#include "platform/ads/ad_unit_script.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow {

void LetThePlayerCloseFullScreenAds(SimulatedAdNetwork& ads) {
  AdUnitScript stays = ads.DefaultScript();
  stays.autoClose = false;
  ads.SetDefaultScript(stays);
}

}  // namespace furrow
