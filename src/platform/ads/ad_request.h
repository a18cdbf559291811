#pragma once

#include <map>
#include <string>
#include <vector>

namespace furrow {

// Targeting for one load. The game always sends the default: no keywords, extras or test
// devices.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
  std::vector<std::string> testDevices;
};

}  // namespace furrow
