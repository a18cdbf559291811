#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"

namespace furrow {

// How the simulated network answers for one ad unit. Times are seconds of game time.
struct AdUnitScript {
  bool fill = true;  // false: every load fails with failMessage
  std::string failMessage = "No fill.";
  double latency = 0.5;                    // from a load to its loaded or failed event
  std::map<AdCall, std::string> throwOn;   // these calls throw AdSdkError with the message
  double screenTime = 2.0;                 // a full-screen ad's length on screen
  bool autoClose = true;                   // false: stays up after screenTime until Close()
  bool watchToEnd = true;                  // false: the viewer leaves at screenTime, no reward
  std::optional<std::string> showFailure;  // shows fail to present with this message
  AdReward reward;
  AdValue paid;
  // What a publisher sets in the network's console. A load does not fill before
  // `firstFillAfter` seconds of the network's time, nor within `frequencyCap` seconds of the
  // last impression of any unit in the same `capGroup` (empty: the unit's own).
  double firstFillAfter = 0;
  double frequencyCap = 0;
  std::string capGroup;
};

}  // namespace furrow
