#include "platform/analytics/analytics_sdk.h"

#include "platform/analytics/recording_analytics_sink.h"
#include "platform/analytics/simulated_analytics_sdk.h"
#include "platform/current_slot.h"

namespace furrow {
namespace {

CurrentSlot<AnalyticsSdk>& Slot() {
  static CurrentSlot<AnalyticsSdk> slot;
  return slot;
}

}  // namespace

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::Current() {
  return Slot().GetOr([] {
    return std::make_shared<SimulatedAnalyticsSdk>(std::make_shared<RecordingAnalyticsSink>());
  });
}

void AnalyticsSdk::SetCurrent(std::shared_ptr<AnalyticsSdk> sdk) { Slot().Set(std::move(sdk)); }

}  // namespace furrow
