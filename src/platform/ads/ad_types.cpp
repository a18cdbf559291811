/*
 * Turns the format and call enums into fixed lowercase names; the returned views point at string
 * literals and stay valid for the whole run.
 */
#include "platform/ads/ad_types.h"

namespace furrow {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded-interstitial";
    case AdFormat::AppOpen:
      return "app-open";
  }
  // Reached only by a value outside the enum, such as one cast from an int.
  return "unknown";
}

std::string_view AdCallName(AdCall call) {
  switch (call) {
    case AdCall::Create:
      return "create";
    case AdCall::Load:
      return "load";
    case AdCall::Show:
      return "show";
    case AdCall::Hide:
      return "hide";
    case AdCall::Destroy:
      return "destroy";
  }
  return "unknown";
}

}  // namespace furrow
