#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_loader.h"
#include "progress/keys.h"

namespace {

// The stored names are the saved games' format: a renamed key loses the player's progress.
TEST(SavedStateKeys, KeepTheirExactNames) {
  EXPECT_EQ(PreffsManager::totalCash, "TotalCoins");
  EXPECT_EQ(PreffsManager::levelNumberCottonMode, "LevelNumberCottonMode");
  EXPECT_EQ(PreffsManager::tractorNumber, "CarID");
  EXPECT_EQ(PreffsManager::modeSelected, "SelectedMode");
  EXPECT_EQ(PreffsManager::cottonModeLevelsUnlocked, "LevelsUnlockedCottonMode");
  EXPECT_EQ(PreffsManager::currentControlMode, "CurrentControllsSelected");
  EXPECT_EQ(PreffsManager::currentVolumeSettings, "CurrentVolumeSetting");
  EXPECT_EQ(PreffsManager::currentSoundSettings, "CurrentSoundSetting");
  EXPECT_EQ(PreffsManager::firstTimeOnBoarding, "OnBoarding");
  EXPECT_EQ(Keys::WheatModeLevels, "WheatModeLevels");
  EXPECT_EQ(Keys::PumpkinModeLevels, "PumpkinModeLevels");
  EXPECT_EQ(CarOwnershipKey(0), "Car0");
  EXPECT_EQ(CarOwnershipKey(2), "Car2");
  EXPECT_EQ(CarOwnershipKey(10), "Car10");
}

// Swaps in a scene built from `objects` during a frame, as a scene switch does.
void Build(furrow::World& world, const std::string& objects) {
  furrow::SceneLoader loader("");
  std::shared_ptr<const furrow::SceneDesc> desc =
      loader.ReadSceneText(R"({"format": 1, "scene": "S", "objects": )" + objects + "}", "s.json");
  world.PostToMainThread(
      [&world, desc] {
        world.ClearScene();
        furrow::SceneBuilder(world).BuildScene(*desc);
      },
      "test scene switch");
  world.RunFrame();
}

TEST(PreffsManagerHolder, TheFirstStaysForTheRunAndLaterOnesRemoveTheirObject) {
  furrow::World world;
  Build(world, R"([{"name": "Keys", "components": [{"type": "PreffsManager"}]}])");
  furrow::GameObject* first = world.Find("/Keys");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PreffsManager::instance.Get(), first->GetComponent<PreffsManager>());

  // The next scene brings its own holder.
  Build(world, R"([{"name": "Keys", "components": [{"type": "PreffsManager"}]},
                   {"name": "Other"}])");
  world.RunFrame();  // the second holder's object goes at the end of its frame
  int holders = 0;
  for (furrow::GameObject* root : world.roots())
    if (root->GetComponent<PreffsManager>()) ++holders;
  EXPECT_EQ(holders, 1);
  EXPECT_EQ(PreffsManager::instance.Get(), first->GetComponent<PreffsManager>());
  EXPECT_TRUE(world.prefs().All().empty());  // it writes nothing
}

}  // namespace
