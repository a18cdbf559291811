/*
 * Keeps an ad's shown flag and its weak link to the network.
 */
#include "platform/ads/ad_handle.h"

#include <utility>

#include "platform/ads/ad_network.h"

namespace furrow {

AdHandle::AdHandle(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)), network_(AdNetwork::Current()) {}

bool AdHandle::MarkShown() {
  loaded_ = false;
  // The atomic exchange gives true to just one of several racing calls.
  return !shown_.exchange(true);
}

std::shared_ptr<AdNetwork> AdHandle::network() const {
  std::shared_ptr<AdNetwork> network = network_.lock();
  if (!network) throw AdSdkError("the ad network has shut down");
  return network;
}

}  // namespace furrow
