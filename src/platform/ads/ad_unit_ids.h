/*
 * Holds ad unit ids as compile-time constants: a test set with one unit per ad format, and the
 * game's own set, where a format can have several units. Nothing here chooses between the sets. An
 * id is also the key under which the simulated network looks up a unit's script.
 */
#pragma once

namespace furrow::ad_units {

// Test units: always fill with test ads, whatever the account. Used in test mode.
inline constexpr const char* kTestBanner = "furrow-test-banner";
inline constexpr const char* kTestInterstitial = "furrow-test-interstitial";
inline constexpr const char* kTestRewarded = "furrow-test-rewarded";
inline constexpr const char* kTestRewardedInterstitial = "furrow-test-rewarded-interstitial";
inline constexpr const char* kTestAppOpen = "furrow-test-app-open";

// The game's own ad account.
inline constexpr const char* kAppId = "furrow-app-id";
// The two banner sizes are separate units, so each can be scripted and capped by itself.
inline constexpr const char* kBanner = "furrow-banner-001";
inline constexpr const char* kLargeBanner = "furrow-large-banner-001";
inline constexpr const char* kRewarded = "furrow-rewarded-001";
inline constexpr const char* kInterstitial = "furrow-interstitial-001";
inline constexpr const char* kInterstitialEcpm = "furrow-interstitial-ecpm-001";
inline constexpr const char* kInterstitialList0 = "furrow-interstitial-002";
inline constexpr const char* kInterstitialList1 = "furrow-interstitial-003";
inline constexpr const char* kRewardedInterstitial = "furrow-rewarded-interstitial-001";
inline constexpr const char* kAppOpen = "furrow-app-open-001";

}  // namespace furrow::ad_units
