#pragma once

namespace furrow {

class SimulatedAdNetwork;

// What a publisher would set in the ad network's console for the ads the game shows unasked
// (interstitials and app-open ads): none in the first minute of play, then at most one a
// minute among them. Rewarded ads, which a player asks for, and banners keep filling.
void ApplyPublisherAdCaps(SimulatedAdNetwork& ads);

}  // namespace furrow
