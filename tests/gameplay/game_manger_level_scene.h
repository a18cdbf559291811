#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "gameplay/game_manger.h"
#include "progress/keys.h"
#include "vehicle/driving_camera.h"
#include "vehicle/mobile_controls.h"
#include "vehicle/vehicle_controller.h"

namespace level_test {

// The game's own level scene from content/, on a fixed 20 ms step with an in-memory store.
// Tests arrange stored values with Store() before Load().
class LevelScene : public ::testing::Test {
 protected:
  LevelScene() {
    world.SetClock(std::make_unique<furrow::FixedClock>(0.02));
    furrow::MobileControls::SetMode(furrow::ControlMode::TouchButtons);
  }

  void Store(const std::string& key, int value) { world.prefs().SetInt(key, value); }
  int Stored(const std::string& key) { return world.prefs().GetInt(key); }

  // Builds the scene; its start-up runs with the next frame.
  void Build() { ASSERT_TRUE(world.scenes().LoadNow("GamePlay")); }
  // Builds the scene and runs the frame that starts it.
  void Load() {
    Build();
    world.RunFrame();
  }
  // Starts the level of that index and confirms its first objective panel: the player drives.
  void StartPlaying(int levelIndex = 0) {
    Store(PreffsManager::levelNumberCottonMode, levelIndex);
    Load();
    Manager().OnOkButtonObjectivePanel();
  }

  GameManger& Manager() { return *GameManger::instance; }
  furrow::GameObject& Object(const std::string& path) {
    furrow::GameObject* object = world.Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  bool Active(const std::string& path) { return Object(path).activeSelf(); }
  furrow::Button& ButtonAt(const std::string& path) {
    return *Object(path).GetComponent<furrow::Button>();
  }
  std::string TextAt(const std::string& path) {
    return Object(path).GetComponent<furrow::Text>()->text;
  }
  furrow::GameObject& Vehicle() { return *Manager().currentPlayer; }
  furrow::Rigidbody& Body() { return *Vehicle().GetComponent<furrow::Rigidbody>(); }
  furrow::VehicleController& Driving() {
    return *Vehicle().GetComponent<furrow::VehicleController>();
  }
  furrow::DrivingCamera& Camera() {
    return *Manager().vehicleCamera->GetComponent<furrow::DrivingCamera>();
  }
  furrow::GameObject& LevelEndCamera() { return Vehicle().transform().GetChild(0)->gameObject(); }
  bool AudioPaused() { return world.audio().paused(); }
  float Now() { return furrow::Time::time(); }
  void RunUntil(float time) {
    while (Now() < time - 0.001f) world.RunFrame();
  }
  // How often the click clip has been started since the scene was built.
  int Clicks() { return static_cast<int>(world.audio().recording()->SoundsOf("click").size()); }
  std::vector<std::string> ActiveLevels() {
    std::vector<std::string> active;
    for (furrow::Transform* level : Object("/Levels").transform().children())
      if (level->gameObject().activeSelf()) active.push_back(level->gameObject().name());
    return active;
  }

  furrow::ScopedLogCapture log;
  furrow::World world{furrow::WorldOptions{FURROW_CONTENT_DIR}};
};

}  // namespace level_test
