#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow {

// A fresh simulated network installed as the current one for each test.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network = std::make_shared<SimulatedAdNetwork>();
    AdNetwork::SetCurrent(network);
  }
  void TearDown() override {
    AdNetwork::SetCurrent(nullptr);
    network->Shutdown();
  }
  AdUnitScript Script(double latency) {
    AdUnitScript script;
    script.latency = latency;
    return script;
  }

  std::shared_ptr<SimulatedAdNetwork> network;
};

}  // namespace furrow
