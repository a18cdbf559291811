/*
 * Runs the content checker over the game's own content and over small broken content folders built
 * for each test. Each test writes a build.json and the files it needs into a temporary folder,
 * calls CheckContent on that folder, and compares the returned problem lines; an empty list means
 * no problem. The cases go from faults in single files, through a level's geometry, to entries
 * that are not regular files. The folder names are fixed, so each test clears its folder before
 * filling it.
 */
#include "app/content_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace furrow {
namespace {

TEST(ContentCheckTest, TheGamesContentHasNoProblem) {
  std::vector<std::string> problems = CheckContent(FURROW_CONTENT_DIR);
  std::string all;
  // Joined into one text so that a failure prints every problem at once.
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(ContentCheckTest, ReportsEveryProblemOfEveryFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "furrow-content-check";
  // A run that stopped early may have left files here, and a stray one would add problems of its
  // own.
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "templates");
  fs::create_directories(dir / "parts");
  // Does not create folders, so the three above must exist first. The stream is a temporary,
  // closed at the end of the statement, so the file is complete before the check reads it.
  auto write = [&](const std::string& file, const std::string& text) {
    std::ofstream(dir / file) << text;
  };
  // "Missing" is listed but never written, which must be reported as a file that cannot be read.
  write("build.json", R"({"format": 1, "scenes": ["One", "Missing", "Huge"]})");
  // One scene with two separate faults, an unknown component type and a misspelt key; both must be
  // reported, so the check may not stop at the first. Its third object starts the chain of
  // includes from One to Inner to Deep.
  write("scenes/One.json",
        R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]},
                                                       {"name": "B", "postion": [0, 0, 0]},
                                                       {"include": "parts/Inner"}]})");
  write("parts/Inner.json",
        R"({"format": 1, "object": {"name": "I", "children": [{"include": "parts/Deep"}]}})");
  write("parts/Deep.json", R"({"format": 1, "object": {"name": "D"}})");
  // 1e400 is beyond the range of a double, which ends near 1.8e308, so the file counts as invalid
  // JSON although its syntax is right.
  write("scenes/Huge.json",
        R"({"format": 1, "objects": [{"name": "H", "position": [1e400, 0, 0]}]})");
  // Well formed but absent from build.json, and that absence is its only fault.
  write("scenes/Stray.json", R"({"format": 1, "objects": []})");
  write("templates/Cart.json", R"({"format": 1, "object": {"name": "Cart", "colour": "red"}})");
  write("parts/Orphan.json", R"({"format": 1, "object": {"name": "O"}})");
  std::vector<std::string> problems = CheckContent(dir.string());
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  // Looks for each line anywhere in the joined text, so neither the order of the problems nor
  // further ones matter here.
  for (const char* expected :
       {"scenes/One.json: /A: unknown component type \"Nope\"",
        "scenes/One.json: /B: unknown key \"postion\"", "scenes/Missing.json: cannot be read",
        "scenes/Stray.json: not in build.json",
        "templates/Cart.json: /Cart: unknown key \"colour\"",
        "parts/Orphan.json: no scene includes it"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  // Checked in two pieces, the file with its kind of fault and the offending number, leaving the
  // wording between them free.
  EXPECT_NE(all.find("scenes/Huge.json: not valid JSON"), std::string::npos) << all;
  EXPECT_NE(all.find("1e400"), std::string::npos) << all;
  // Inner is included by the scene and Deep only by Inner, so this fails if includes are followed
  // just one level down and Deep is taken for an orphan.
  EXPECT_EQ(all.find("parts/Inner.json"), std::string::npos) << all;
  EXPECT_EQ(all.find("parts/Deep.json"), std::string::npos) << all;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

// A level whose first step places the vehicle inside the barn, whose second step lies in a pen
// closed on every side, and whose road runs through the pen's wall.
constexpr const char* kWalledLevel = R"({"format": 1, "objects": [
  {"name": "GameManager", "components": [{"type": "GameManger",
    "gameplayLevels": ["/Levels/L1"], "playerSpawnPoints": ["/Levels/L1/Spawn"]}]},
  {"name": "Levels", "children": [
    {"name": "L1", "active": false, "components": [
      {"type": "LevelController", "objectives": ["/Levels/L1/Shed", "/Levels/L1/Pen/Step"]},
      {"type": "LevelRoute", "points": [
        {"position": [0, 0, 0]}, {"position": [0, 0, 20], "trigger": "/Levels/L1/Shed"},
        {"position": [0, 0, 40], "trigger": "/Levels/L1/Pen/Step"}]}],
     "children": [
      {"name": "Spawn"},
      {"name": "Shed", "position": [0, 0, 20],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6]},
                      {"type": "ObjectiveController", "afterTriggerTransformPoint": "/Levels/L1/Barn"}]},
      {"name": "Barn", "position": [12, 2, 20], "scale": [6, 4, 8],
       "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Pen", "position": [0, 0, 40], "children": [
        {"name": "Step", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]},
        {"name": "South", "position": [0, 1, -6], "components": [{"type": "BoxCollider", "size": [12, 2, 0.2]}]},
        {"name": "North", "position": [0, 1, 6], "components": [{"type": "BoxCollider", "size": [12, 2, 0.2]}]},
        {"name": "West", "position": [-6, 1, 0], "components": [{"type": "BoxCollider", "size": [0.2, 2, 12]}]},
        {"name": "East", "position": [6, 1, 0], "components": [{"type": "BoxCollider", "size": [0.2, 2, 12]}]}]}]}]}]})";

// The barn's unit box is scaled to 6 by 4 by 8 around (12, 2, 20), so it covers x 9 to 15 and z 16
// to 24, and the vehicle would be placed at its very centre. The pen stands at z 40 with walls 6 m
// out on all four sides, so no way leads to the step inside. Its south wall is centred on z 34 and
// 0.2 thick, which puts the near face at 33.9; the road is reported as blocked a little before
// that, at 32.5.
TEST(ContentCheckTest, ReportsWalledOffTriggersRoadsThroughWallsAndVehiclesPlacedInSolids) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "furrow-content-check-walled";
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"format": 1, "scenes": ["GamePlay"]})";
  std::ofstream(dir / "scenes/GamePlay.json") << kWalledLevel;
  std::vector<std::string> problems = CheckContent(dir.string());
  // Removed before the comparison, so nothing is left behind whatever the outcome.
  fs::remove_all(dir);
  // Compares the whole list, so the order counts and any extra problem fails the test; the level
  // is examined although it is inactive.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "scenes/GamePlay.json: /Levels/L1/Pen/Step: its trigger cannot be reached from the "
                "spawn point /Levels/L1/Spawn without crossing a solid collider",
                "scenes/GamePlay.json: /Levels/L1/Shed: it places the vehicle at /Levels/L1/Barn, "
                "inside the solid collider of /Levels/L1/Barn",
                "scenes/GamePlay.json: /Levels/L1: its road from (0, 20) to (0, 40) runs into "
                "/Levels/L1/Pen/South at (0, 32.5)"}));
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

// A level whose steps lie 30 km apart: more ground than the reach check can grid.
TEST(ContentCheckTest, ALevelLargerThanTheReachGridIsAProblemNamingItsSize) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "furrow-content-check-huge";
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"format": 1, "scenes": ["GamePlay"]})";
  // The two triggers are centred at -15000 and 15000 on both axes and are 6 m wide, so the ground
  // runs from -15003 to 15003, or 30006 m a side. That is about 900 million cells of a metre
  // against a limit of 4 million.
  std::ofstream(dir / "scenes/GamePlay.json") << R"({"format": 1, "objects": [
    {"name": "GameManager", "components": [{"type": "GameManger",
      "gameplayLevels": ["/Levels/L1"], "playerSpawnPoints": ["/Levels/L1/Spawn"]}]},
    {"name": "Levels", "children": [
      {"name": "L1", "active": false, "components": [
        {"type": "LevelController", "objectives": ["/Levels/L1/Near", "/Levels/L1/Far"]}],
       "children": [
        {"name": "Spawn"},
        {"name": "Near", "position": [-15000, 0, -15000],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6]}]},
        {"name": "Far", "position": [15000, 0, 15000],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6]}]}]}]}]})";
  std::vector<std::string> problems = CheckContent(dir.string());
  fs::remove_all(dir);
  // The single entry also shows that the skipped level brings no false report of an unreachable
  // trigger.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "scenes/GamePlay.json: /Levels/L1: its ground is 30006 m by 30006 m, "
                          "more than the reach check can grid (4000000 cells of a metre); it is "
                          "not checked"}));
}

// Where a content file should be, a FIFO (which would never end) or a folder is a problem.
TEST(ContentCheckTest, ContentFilesThatAreNotRegularFilesAreProblems) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "furrow-content-check-fifo";
  fs::remove_all(dir);
  // Makes a folder with the name of a scene file, and the scenes folder along with it.
  fs::create_directories(dir / "scenes" / "Two.json");
  std::ofstream(dir / "build.json") << R"({"format": 1, "scenes": ["One", "Two"]})";
  // Opening a FIFO to read waits for a writer, and none ever comes here, so the checker must look
  // at the kind of file before opening it or this test would hang.
  ASSERT_EQ(mkfifo((dir / "scenes" / "One.json").c_str(), 0644), 0);
  std::vector<std::string> problems = CheckContent(dir.string());
  // mkfifo fails when the name is taken, so the regular build.json has to go first. The earlier
  // check needed it to find the two scenes.
  fs::remove(dir / "build.json");
  ASSERT_EQ(mkfifo((dir / "build.json").c_str(), 0644), 0);
  std::vector<std::string> noBuild = CheckContent(dir.string());
  fs::remove_all(dir);
  // These two problems give the file's full path, whereas the one for build.json below gives just
  // its name.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          (dir / "scenes/One.json").string() + ": is not a regular file",
                          (dir / "scenes/Two.json").string() + ": is a folder, not a file"}));
  // Guards the index below. Only the first entry is compared, so further problems that follow from
  // an unreadable build.json are allowed.
  ASSERT_FALSE(noBuild.empty());
  EXPECT_EQ(noBuild[0], "build.json: is not a regular file");
}

}  // namespace
}  // namespace furrow
