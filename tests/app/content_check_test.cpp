#include "app/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace furrow {
namespace {

TEST(ContentCheckTest, TheGamesContentHasNoProblem) {
  std::vector<std::string> problems = CheckContent(FURROW_CONTENT_DIR);
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(ContentCheckTest, ReportsEveryProblemOfEveryFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "furrow-content-check";
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "templates");
  fs::create_directories(dir / "parts");
  auto write = [&](const std::string& file, const std::string& text) {
    std::ofstream(dir / file) << text;
  };
  write("build.json", R"({"format": 1, "scenes": ["One", "Missing"]})");
  write("scenes/One.json",
        R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]},
                                                       {"name": "B", "postion": [0, 0, 0]}]})");
  write("scenes/Stray.json", R"({"format": 1, "objects": []})");
  write("templates/Cart.json", R"({"format": 1, "object": {"name": "Cart", "colour": "red"}})");
  write("parts/Orphan.json", R"({"format": 1, "object": {"name": "O"}})");
  std::vector<std::string> problems = CheckContent(dir.string());
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  for (const char* expected :
       {"scenes/One.json: /A: unknown component type \"Nope\"",
        "scenes/One.json: /B: unknown key \"postion\"", "scenes/Missing.json: cannot be read",
        "scenes/Stray.json: not in build.json",
        "templates/Cart.json: /Cart: unknown key \"colour\"",
        "parts/Orphan.json: no scene includes it"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace furrow
