/*
 * Holds the program-wide analytics SDK in a shared slot; when the slot has none to give, the
 * factory passed to GetOr builds a simulated SDK that records into memory.
 */
#include "platform/analytics/analytics_sdk.h"

#include "platform/analytics/recording_analytics_sink.h"
#include "platform/analytics/simulated_analytics_sdk.h"
#include "platform/current_slot.h"

namespace furrow {
std::shared_ptr<AnalyticsSdk> AnalyticsSdk::Current() {
  return CurrentSlot<AnalyticsSdk>::Of().GetOr([] {
    return std::make_shared<SimulatedAnalyticsSdk>(std::make_shared<RecordingAnalyticsSink>());
  });
}

void AnalyticsSdk::SetCurrent(std::shared_ptr<AnalyticsSdk> sdk) {
  CurrentSlot<AnalyticsSdk>::Of().Set(std::move(sdk));
}

}  // namespace furrow
