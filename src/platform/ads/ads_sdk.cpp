/*
 * Forwards the SDK start to the installed network; without one, Current throws.
 */
#include "platform/ads/ads_sdk.h"

#include <utility>

#include "platform/ads/ad_network.h"

namespace furrow {

void AdsSdk::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
  AdNetwork::Current()->Initialize(std::move(onComplete));
}

}  // namespace furrow
