// What one call into game code writes lands on disk together, when that call returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/sqlite_prefs_store.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "prefs/faulty_disk.h"
#include "prefs/on_disk.h"
#include "prefs/temp_dir.h"

namespace furrow {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

std::string g_storePath;

// Wakes inside the level end's Update and writes from its own Awake.
class FirstVehicle : public Behaviour {
 public:
  static void Describe(TypeBuilder<FirstVehicle>&) {}
  void Awake() override { Prefs::SetInt("Car0", 3); }
};
const TypeInfo& firstVehicleType = RegisterType<FirstVehicle>("TestFirstVehicle");

// Pays a level and moves the level on in one Update, as level completion does, looking at the
// disk half-way.
class LevelEnd : public Behaviour {
 public:
  static void Describe(TypeBuilder<LevelEnd>&) {}
  void Update() override {
    if (done) return;
    done = true;
    Prefs::SetInt("TotalCoins", Prefs::GetInt("TotalCoins") + 100);
    seenHalfWay = OnDisk(g_storePath);
    Prefs::SetInt("LevelNumberCottonMode", Prefs::GetInt("LevelNumberCottonMode") + 1);
    Prefs::SetInt("LevelsUnlockedCottonMode", Prefs::GetInt("LevelsUnlockedCottonMode") + 1);
    vehicle->SetActive(true);
  }
  bool done = false;
  Entries seenHalfWay;
  GameObject* vehicle = nullptr;
};
const TypeInfo& levelEndType = RegisterType<LevelEnd>("TestLevelEnd");

TEST(WriteGroupTest, WhatOneCallIntoGameCodeWritesLandsTogetherWhenItReturns) {
  TempDir dir;
  g_storePath = dir / "prefs.sqlite";
  FaultyDisk disk;
  WorldOptions options;
  options.prefs = SqlitePrefsStore::OpenFile(g_storePath);
  ASSERT_NE(options.prefs, nullptr);
  World world(std::move(options));

  world.prefs().SetInt("TotalCoins", 50);  // outside game code: on disk at once
  EXPECT_EQ(OnDisk(g_storePath), (Entries{{"TotalCoins", 50}}));

  GameObject& level = world.CreateObject("Level");
  GameObject& vehicle = world.CreateObject("Vehicle");
  vehicle.SetActive(false);
  vehicle.AddComponent<FirstVehicle>();
  LevelEnd& end = level.AddComponent<LevelEnd>();
  end.vehicle = &vehicle;

  const long syncsBefore = disk.syncs();
  world.RunFrame();
  EXPECT_EQ(end.seenHalfWay, (Entries{{"TotalCoins", 50}}));
  EXPECT_EQ(OnDisk(g_storePath), (Entries{{"Car0", 3},
                                          {"LevelNumberCottonMode", 1},
                                          {"LevelsUnlockedCottonMode", 1},
                                          {"TotalCoins", 150}}));
  EXPECT_EQ(disk.syncs() - syncsBefore, 1) << "the frame's writes cost one sync";
}

}  // namespace
}  // namespace furrow
