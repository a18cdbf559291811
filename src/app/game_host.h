#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"

namespace furrow {

class AnalyticsSink;
class RecordingAnalyticsSink;
class SimulatedAdNetwork;
class SimulatedAnalyticsSdk;
class SimulatedDevice;
class SimulatedJavaBridge;

struct GameHostOptions {
  std::string contentDir;
  std::unique_ptr<PrefsStore> prefs;             // default: in memory
  double fixedStep = 0.02;                       // seconds a frame; 0 follows the wall clock
  std::string analyticsFile;                     // events are also appended here when set
  std::shared_ptr<AnalyticsSink> analyticsSink;  // and sent here when set
};

// A world with the simulated outside world installed: the ad network (pumped every frame),
// the device, the analytics SDK and the Java bridge. Headless commands, scenarios and the
// front end run the game through it. Installs the platform services for its lifetime.
class GameHost {
 public:
  explicit GameHost(GameHostOptions options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  World& world() { return *world_; }
  SimulatedAdNetwork& ads() { return *ads_; }
  SimulatedDevice& device() { return *device_; }
  SimulatedAnalyticsSdk& analytics() { return *analytics_; }
  RecordingAnalyticsSink& analyticsEvents() { return *analyticsEvents_; }
  SimulatedJavaBridge& java() { return *java_; }

  // Loads the first scene of the build list; false (and logged) when it cannot.
  bool LoadFirstScene();

 private:
  std::shared_ptr<SimulatedAdNetwork> ads_;
  std::shared_ptr<SimulatedDevice> device_;
  std::shared_ptr<RecordingAnalyticsSink> analyticsEvents_;
  std::shared_ptr<SimulatedAnalyticsSdk> analytics_;
  std::shared_ptr<SimulatedJavaBridge> java_;
  std::unique_ptr<World> world_;
};

}  // namespace furrow
