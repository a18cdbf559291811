#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace furrow {

// Thrown by an ads SDK call that fails (scripted in the simulated network).
class AdSdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AdFormat : int { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
std::string_view AdFormatName(AdFormat format);  // "banner", "interstitial", ...

// The SDK calls a script can make throw.
enum class AdCall : int { Create, Load, Show, Hide, Destroy };
std::string_view AdCallName(AdCall call);  // "create", "load", ...

// Banner sizes in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

// Where a banner is anchored on the screen.
enum class AdPosition : int {
  TopCenter,
  TopLeft,
  TopRight,
  BottomCenter,
  BottomLeft,
  BottomRight,
  Center
};

enum class ScreenOrientation : int { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Screen rectangle with the origin at the top left.
struct AdRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const AdRect&) const = default;
};

struct AdError {
  int code = 0;
  std::string message;
};

// What the network says a rewarded ad earns; the game decides its own reward.
struct AdReward {
  double amount = 10;
  std::string type = "coins";
};

// Revenue the network reports for a shown ad.
struct AdValue {
  std::int64_t valueMicros = 1000;
  std::string currencyCode = "USD";
};

struct AdInitStatus {
  bool ready = true;
};

}  // namespace furrow
