#pragma once

#include <functional>

#include "platform/ads/ad_types.h"

namespace furrow {

// The SDK's entry point, on the installed ad network.
class AdsSdk {
 public:
  // Starts the SDK in the background; `onComplete` runs on the network's thread. Ads may be
  // loaded before it completes. Throws AdSdkError.
  static void Initialize(std::function<void(const AdInitStatus&)> onComplete);
};

}  // namespace furrow
