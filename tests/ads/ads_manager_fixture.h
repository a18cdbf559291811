#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_manger.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/device.h"
#include "platform/device/simulated_device.h"

namespace ads_test {

// Interstitial units of the list in most tests.
inline constexpr const char* kEntry0 = "inter-a";
inline constexpr const char* kEntry1 = "inter-b";
inline constexpr const char* kList = R"("interstitialIDList": ["inter-a", "inter-b"])";

// A world stepped in 20 ms frames, with a fresh simulated ad network and device installed.
class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    furrow::AdNetwork::SetCurrent(network);
    furrow::Device::SetCurrent(device);
    world.SetClock(std::make_unique<furrow::FixedClock>(0.02));
    world.AddFrameService(network.get());
  }
  ~AdsManagerTest() override {
    network->Shutdown();
    furrow::AdNetwork::SetCurrent(nullptr);
    furrow::Device::SetCurrent(nullptr);
  }

  // The manager's object in scene-file form, with its component's fields as the scene sets them.
  static std::string ManagerObject(const std::string& fields = kList,
                                   const std::string& name = "AdsManager") {
    std::string component = R"({"type": "AdsManger")";
    if (!fields.empty()) component += ", " + fields;
    return R"([{"name": ")" + name + R"(", "components": [)" + component + "}]}]";
  }
  AdsManger& Build(const std::string& fields = kList) {
    LoadObjects(ManagerObject(fields));
    furrow::GameObject* object = world.Find("/AdsManager");
    if (!object) throw std::runtime_error("the manager's object was not built");
    return *object->GetComponent<AdsManger>();
  }
  // Builds it and runs the first frame, which starts it.
  AdsManger& Start(const std::string& fields = kList) {
    AdsManger& manager = Build(fields);
    world.RunFrame();
    return manager;
  }
  void LoadObjects(const std::string& objects) {
    furrow::SceneLoader loader(world.contentDir());
    auto desc = loader.ReadSceneText(R"({"format": 1, "objects": )" + objects + "}", "test.json");
    furrow::SceneBuilder(world).BuildScene(*desc);
  }
  // The garage scene of the game, with its wallet and panels.
  void LoadGarage() {
    ASSERT_TRUE(
        world.scenes().LoadFileNow(std::string(FURROW_CONTENT_DIR) + "/scenes/Inappurchase.json"));
  }

  void RunUntilTime(double time) { world.RunFor(time - world.time().time); }
  // Runs frames until the network records `action` (an event or a call).
  void RunUntilRecord(std::string_view action, double limit = 10) {
    const double end = world.time().unscaledTime + limit;
    while (world.time().unscaledTime < end) {
      world.RunFrame();
      for (const furrow::AdRecord& r : network->Records())
        if (r.action == action && r.time >= markTime_) {
          markTime_ = r.time + 1e-9;
          return;
        }
    }
    throw std::runtime_error("the network never recorded " + std::string(action));
  }

  // The calls the game made since the last take, as "action format unit" lines.
  std::vector<std::string> TakeCalls(std::string_view format = "") {
    static const std::set<std::string, std::less<>> calls{"initialize", "create", "load",
                                                          "show",       "hide",   "destroy"};
    std::vector<furrow::AdRecord> records = network->Records();
    std::vector<std::string> lines;
    for (std::size_t i = seen_; i < records.size(); ++i) {
      const furrow::AdRecord& r = records[i];
      if (!calls.contains(r.action)) continue;
      if (!format.empty() && (!r.format || furrow::AdFormatName(*r.format) != format)) continue;
      std::string line = r.action;
      if (r.format) {
        line += " " + std::string(furrow::AdFormatName(*r.format)) + " " + r.unitId;
      }
      lines.push_back(std::move(line));
    }
    seen_ = records.size();
    return lines;
  }

  // What InitializeAds asks of the SDK with the class's own banner, rewarded and app-open
  // units and kList.
  static std::vector<std::string> InitializeCalls() {
    std::vector<std::string> calls{"initialize"};
    for (const char* unit :
         {"furrow-banner-001", "furrow-large-banner-001", "furrow-banner-001", "furrow-banner-001"})
      for (const char* call : {"create banner ", "load banner ", "hide banner "})
        calls.push_back(call + std::string(unit));
    for (const char* line :
         {"create interstitial inter-a", "load interstitial inter-a",
          "create rewarded furrow-rewarded-001", "load rewarded furrow-rewarded-001",
          "create rewarded-interstitial furrow-rewarded-interstitial-001",
          "load rewarded-interstitial furrow-rewarded-interstitial-001",
          "create app-open furrow-app-open-001", "load app-open furrow-app-open-001"})
      calls.emplace_back(line);
    return calls;
  }

  std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const furrow::LogLine& line : log->Lines())
      if (line.level == furrow::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }
  void Fill(const std::string& unit, bool fill) {
    furrow::AdUnitScript script = network->ScriptFor(unit);
    script.fill = fill;
    network->SetScript(unit, script);
  }
  void Offline() { device->SetReachability(furrow::NetworkReachability::NotReachable); }
  void Online() { device->SetReachability(furrow::NetworkReachability::ViaCarrierDataNetwork); }

  std::shared_ptr<furrow::SimulatedAdNetwork> network =
      std::make_shared<furrow::SimulatedAdNetwork>();
  std::shared_ptr<furrow::SimulatedDevice> device = std::make_shared<furrow::SimulatedDevice>();
  furrow::ScopedLogCapture log;
  // Declared last, so it goes before the network and the device it uses.
  furrow::World world{furrow::WorldOptions{FURROW_CONTENT_DIR}};

 private:
  std::size_t seen_ = 0;
  double markTime_ = 0;
};

}  // namespace ads_test
