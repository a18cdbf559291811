/*
 * Sets up the simulated platform services, installs them as the current ones and runs a World on
 * top of them. The services go in before the world is made and come out after it is destroyed, so
 * game code finds them for as long as the world exists. Because the destructor clears the current
 * services, two hosts should not be alive at once.
 */
#include "app/game_host.h"

#include <vector>

#include "engine/scene/scene_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/analytics/json_lines_analytics_sink.h"
#include "platform/analytics/recording_analytics_sink.h"
#include "platform/analytics/simulated_analytics_sdk.h"
#include "platform/android/java_bridge.h"
#include "platform/android/simulated_java_bridge.h"
#include "platform/device/device.h"
#include "platform/device/simulated_device.h"

namespace furrow {

namespace {
// Sends every event to each sink in turn: the run's record and the user's file.
class FanOutSink : public AnalyticsSink {
 public:
  explicit FanOutSink(std::vector<std::shared_ptr<AnalyticsSink>> sinks)
      : sinks_(std::move(sinks)) {}
  void Send(const AnalyticsEvent& event) override {
    for (auto& sink : sinks_) sink->Send(event);
  }

 private:
  // Send dereferences every entry, so none may be null.
  std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};
}  // namespace

GameHost::GameHost(GameHostOptions options)
    : ads_(std::make_shared<SimulatedAdNetwork>()),
      device_(std::make_shared<SimulatedDevice>()),
      analyticsEvents_(std::make_shared<RecordingAnalyticsSink>()),
      java_(std::make_shared<SimulatedJavaBridge>()) {
  // The recording sink always comes first, whatever the options add.
  std::vector<std::shared_ptr<AnalyticsSink>> sinks{analyticsEvents_};
  if (!options.analyticsFile.empty())
    sinks.push_back(std::make_shared<JsonLinesAnalyticsSink>(options.analyticsFile));
  if (options.analyticsSink) sinks.push_back(options.analyticsSink);
  std::shared_ptr<AnalyticsSink> sink = analyticsEvents_;
  if (sinks.size() > 1) sink = std::make_shared<FanOutSink>(std::move(sinks));
  analytics_ = std::make_shared<SimulatedAnalyticsSdk>(sink);
  AdNetwork::SetCurrent(ads_);
  Device::SetCurrent(device_);
  AnalyticsSdk::SetCurrent(analytics_);
  JavaBridge::SetCurrent(java_);

  WorldOptions worldOptions(options.contentDir);
  // A positive step gives the same time advance each frame: at 0.02, fifty frames make one game
  // second.
  if (options.fixedStep > 0)
    worldOptions.clock = std::make_unique<FixedClock>(options.fixedStep);
  else
    worldOptions.clock = std::make_unique<WallClock>();
  worldOptions.prefs = std::move(options.prefs);
  world_ = std::make_unique<World>(std::move(worldOptions));
  world_->AddFrameService(ads_.get());
}

GameHost::~GameHost() {
  // The world was given a bare pointer, so it is taken back while both sides still exist.
  world_->RemoveFrameService(ads_.get());
  // Done by hand because members are destroyed only after this body, when the services would
  // already be uninstalled.
  world_.reset();
  ads_->Shutdown();
  AdNetwork::SetCurrent(nullptr);
  Device::SetCurrent(nullptr);
  AnalyticsSdk::SetCurrent(nullptr);
  JavaBridge::SetCurrent(nullptr);
}

bool GameHost::LoadFirstScene() {
  const auto& scenes = world_->scenes().buildList();
  if (scenes.empty()) {
    Log::Error(world_->contentDir() + "/build.json lists no scene to start with");
    return false;
  }
  return world_->scenes().LoadNow(scenes.front());
}

}  // namespace furrow
