// The number of levels comes from the level scene, as the game builds it.
#include "app/level_count.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/game_manger.h"

namespace furrow {
namespace {

// Builds the real scene first, since GameManger::instance is read from the built world, and then
// compares its list with what LevelCount works out from the content folder alone.
TEST(LevelCount, IsTheLengthOfTheLevelListTheBuiltSceneHas) {
  World world(WorldOptions{FURROW_CONTENT_DIR});
  // Both checks are asserts because the comparison below reads through the instance.
  ASSERT_TRUE(world.scenes().LoadNow("GamePlay"));
  ASSERT_TRUE(GameManger::instance);
  EXPECT_EQ(LevelCount(FURROW_CONTENT_DIR),
            static_cast<int>(GameManger::instance->gameplayLevels.size()));
}

// One folder serves three rounds: no file at all, a valid scene without a list, then text that
// does not parse. The missing-file round has to come first, as the later ones leave a file behind.
TEST(LevelCount, AMissingOrListlessSceneIsAnErrorNamingTheFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("furrow-level-count-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  for (const char* text : {"", "{\"objects\": [{\"name\": \"Empty\"}]}", "{not json"}) {
    // The empty text writes nothing, which makes the missing-file case. The unnamed stream closes
    // at the end of this statement, so the text is on disk before LevelCount opens the file.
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

struct ListedScene {
  std::string name;
  std::string text;
  int levels;  // 0: an error naming the file
};

// GoogleTest finds this by argument type and shows a case by its name instead of dumping its
// contents.
void PrintTo(const ListedScene& scene, std::ostream* out) { *out << scene.name; }

class LevelCountOfScene : public ::testing::TestWithParam<ListedScene> {};

// The list is found wherever the GameManger stands and whatever order its keys come in; what
// only looks like it is not taken.
TEST_P(LevelCountOfScene, CountsTheGameMangersListOfLevels) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("furrow-level-list-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "GamePlay.json") << GetParam().text;
  // A count of 0 is never expected as a return value: an empty list has to throw just as a missing
  // one does.
  if (GetParam().levels > 0) {
    EXPECT_EQ(LevelCount(dir.string()), GetParam().levels);
  } else {
    EXPECT_THROW(LevelCount(dir.string()), std::runtime_error);
  }
  std::filesystem::remove_all(dir);
}

// Just the list's own elements count: [{"x": [1, 2]}, [3], 4] gives 3, whatever is nested in them
// and however long "other" is. With one GameManger inside another, the outer list of 2 wins over
// the inner one of 1. The zero byte is appended to a std::string, so the "x" behind it stays part
// of the text and must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Scenes, LevelCountOfScene,
    ::testing::Values(
        ListedScene{"TypeBeforeList",
                    R"({"objects": [{"components": [{"type": "GameManger",
                        "gameplayLevels": ["/A", "/B", "/C"]}]}]})",
                    3},
        ListedScene{"ListBeforeTypeWithNestedValues",
                    R"({"objects": [{"components": [{"gameplayLevels": [{"x": [1, 2]}, [3], 4],
                        "other": [5, 6, 7, 8], "type": "GameManger"}]}]})",
                    3},
        ListedScene{"TheFirstGameMangerInTheFile",
                    R"({"a": {"type": "GameManger", "gameplayLevels": [1, 2],
                        "child": {"type": "GameManger", "gameplayLevels": [1]}}})",
                    2},
        ListedScene{"ListOfAnotherType",
                    R"({"a": {"type": "LevelController", "gameplayLevels": [1, 2]}})", 0},
        ListedScene{"ListThatIsNoArray", R"({"a": {"type": "GameManger", "gameplayLevels": 2}})",
                    0},
        ListedScene{"EmptyList", R"({"a": {"type": "GameManger", "gameplayLevels": []}})", 0},
        ListedScene{"TypeOnlyAsAValueInAList",
                    R"({"a": {"names": ["type", "GameManger"], "gameplayLevels": [1]}})", 0},
        ListedScene{"TrailingText", R"({"a": {"type": "GameManger", "gameplayLevels": [1]}} x)", 0},
        ListedScene{
            "ZeroByteBeforeTrailingText",
            std::string(R"({"a": {"type": "GameManger", "gameplayLevels": [1]}})") + '\0' + "x",
            0}),
    [](const ::testing::TestParamInfo<ListedScene>& info) { return info.param.name; });

}  // namespace
}  // namespace furrow
