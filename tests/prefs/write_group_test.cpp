// What game code writes lands on disk together: a frame's writes when the frame's calls are
// over, a call's made outside a frame when it returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "engine/storage/sqlite_prefs_store.h"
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

// Writes later in the same frame, after the level end's call has returned.
class LateBonus : public Behaviour {
 public:
  static void Describe(TypeBuilder<LateBonus>&) {}
  void LateUpdate() override {
    if (done) return;
    done = true;
    seenBefore = OnDisk(g_storePath);
    Prefs::SetInt("Bonus", 1);
  }
  bool done = false;
  Entries seenBefore;
};
const TypeInfo& lateBonusType = RegisterType<LateBonus>("TestLateBonus");

TEST(WriteGroupTest, WhatAFrameOfGameCodeWritesLandsTogetherAtItsEnd) {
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
  LateBonus& bonus = level.AddComponent<LateBonus>();

  const long syncsBefore = disk.syncs();
  world.RunFrame();
  EXPECT_EQ(end.seenHalfWay, (Entries{{"TotalCoins", 50}}));
  EXPECT_EQ(bonus.seenBefore, (Entries{{"TotalCoins", 50}}));
  EXPECT_EQ(OnDisk(g_storePath), (Entries{{"Bonus", 1},
                                          {"Car0", 3},
                                          {"LevelNumberCottonMode", 1},
                                          {"LevelsUnlockedCottonMode", 1},
                                          {"TotalCoins", 150}}));
  EXPECT_EQ(disk.syncs() - syncsBefore, 1) << "the frame's writes cost one sync";

  // Outside a frame (a tool acting on the scene) a call's writes land when it returns.
  const long syncsBeforeCall = disk.syncs();
  Entries seenInCall;
  world.Guarded(&end, "tool", [&] {
    Prefs::SetInt("TotalCoins", 200);
    seenInCall = OnDisk(g_storePath);
    Prefs::SetInt("Bonus", 2);
  });
  EXPECT_EQ(seenInCall[4], (std::pair<std::string, int>{"TotalCoins", 150}));
  EXPECT_EQ(OnDisk(g_storePath)[0], (std::pair<std::string, int>{"Bonus", 2}));
  EXPECT_EQ(OnDisk(g_storePath)[4], (std::pair<std::string, int>{"TotalCoins", 200}));
  EXPECT_EQ(disk.syncs() - syncsBeforeCall, 1);
}

}  // namespace
}  // namespace furrow
