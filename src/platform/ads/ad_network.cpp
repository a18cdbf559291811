/*
 * Keeps the installed network in a shared slot and turns an empty slot into an exception, so
 * Current never returns null.
 */
#include "platform/ads/ad_network.h"

#include "platform/current_slot.h"

namespace furrow {
std::shared_ptr<AdNetwork> AdNetwork::Current() {
  std::shared_ptr<AdNetwork> network = CurrentSlot<AdNetwork>::Of().Get();
  if (!network) throw AdSdkError("no ad network is installed");
  return network;
}

void AdNetwork::SetCurrent(std::shared_ptr<AdNetwork> network) {
  CurrentSlot<AdNetwork>::Of().Set(std::move(network));
}

}  // namespace furrow
