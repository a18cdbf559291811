#pragma once

namespace furrow {

class SimulatedAdNetwork;

// Seconds of a session before the first unasked full-screen ad may fill, and between two.
inline constexpr double kFirstFullScreenAdAfter = 120;
inline constexpr double kFullScreenAdsApart = 180;

// What a publisher would set in the ad network's console for the ads the game shows unasked
// (interstitials and app-open ads), so they come only at breaks a player accepts: none in the
// first two minutes of a session, then at most one in three minutes among them. Rewarded
// ads, which a player asks for, and banners keep filling. docs/ads.md gives the figures.
void ApplyPublisherAdCaps(SimulatedAdNetwork& ads);

}  // namespace furrow
