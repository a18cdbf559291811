// The number of levels comes from the level scene, as the game builds it.
#include "app/level_count.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/game_manger.h"

namespace furrow {
namespace {

TEST(LevelCount, IsTheLengthOfTheLevelListTheBuiltSceneHas) {
  World world(WorldOptions{FURROW_CONTENT_DIR});
  ASSERT_TRUE(world.scenes().LoadNow("GamePlay"));
  ASSERT_TRUE(GameManger::instance);
  EXPECT_EQ(LevelCount(FURROW_CONTENT_DIR),
            static_cast<int>(GameManger::instance->gameplayLevels.size()));
}

TEST(LevelCount, AMissingOrListlessSceneIsAnErrorNamingTheFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("furrow-level-count-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  for (const char* text : {"", "{\"objects\": [{\"name\": \"Empty\"}]}", "{not json"}) {
    if (*text) std::ofstream(dir / "scenes" / "GamePlay.json") << text;
    try {
      LevelCount(dir.string());
      ADD_FAILURE() << "no error for: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("scenes/GamePlay.json"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace furrow
