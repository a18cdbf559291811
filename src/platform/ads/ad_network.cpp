#include "platform/ads/ad_network.h"

#include "platform/current_slot.h"

namespace furrow {
namespace {

CurrentSlot<AdNetwork>& Slot() {
  static CurrentSlot<AdNetwork> slot;
  return slot;
}

}  // namespace

std::shared_ptr<AdNetwork> AdNetwork::Current() {
  std::shared_ptr<AdNetwork> network = Slot().Get();
  if (!network) throw AdSdkError("no ad network is installed");
  return network;
}

void AdNetwork::SetCurrent(std::shared_ptr<AdNetwork> network) { Slot().Set(std::move(network)); }

}  // namespace furrow
