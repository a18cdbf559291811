#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "window_shot.h"

namespace furrow::desktop_test {
namespace {

namespace fs = std::filesystem;

// Every field stage, one square patch each, in a row across the picture, in the colours the
// levels give them; flat ones at both ends, so the row's ends on the picture are where the
// patches' edges lie on the ground.
struct Stage {
  const char* model;
  const char* colour;
};
const Stage kStages[] = {{"cell_stubble", "#a1887f"}, {"crop_cotton", "#f5f5f5"},
                         {"crop_wheat", "#9ccc65"},   {"crop_pumpkin", "#7cb342"},
                         {"cell_furrows", "#5d4037"}, {"cell_levelled", "#a1887f"},
                         {"cell_seeded", "#558b2f"},  {"cell_soil", "#6d4c41"}};
constexpr int kCount = static_cast<int>(std::size(kStages));
constexpr float kSpacing = 4.5f;  // metres between the patches' middles, room for the crops
constexpr float kSide = 2.4f;     // each patch's width

// A content folder of the game's models and fonts and one scene: the camera looks straight down
// on the patches; an object carries the settings screen, whose NextColours a press calls.
class StagesContent {
 public:
  StagesContent()
      : dir_(fs::temp_directory_path() / ("furrow-stages-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    for (const char* shared : {"models", "fonts"})
      fs::create_directory_symlink(fs::path(FURROW_CONTENT_DIR) / shared, dir_ / shared);
    std::ofstream(dir_ / "build.json") << R"({"format": 1, "scenes": ["Stages"]})";
    std::string objects =
        R"({"name": "MainCamera", "position": [0, 35, 0], "rotation": [90, 0, 0]},
           {"name": "Settings", "components": [{"type": "PlayerSettingsScreen"}]})";
    for (int i = 0; i < kCount; ++i) {
      const float x = (static_cast<float>(i) - (kCount - 1) / 2.0f) * kSpacing;
      objects += R"(, {"name": ")" + std::string(kStages[i].model) + R"(", "position": [)" +
                 std::to_string(x) + ", 0, 0], \"scale\": [" + std::to_string(kSide) + ", 1, " +
                 std::to_string(kSide) + R"(], "shape": "plane", "color": ")" + kStages[i].colour +
                 R"(", "model": ")" + kStages[i].model + "\"}";
    }
    std::ofstream(dir_ / "scenes" / "Stages.json")
        << R"({"format": 2, "scene": "Stages", "objects": [)" << objects << "]}";
  }
  ~StagesContent() { fs::remove_all(dir_); }
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// Rec. 709 lightness of the middle of each patch, as a grey-scale print would show it (what is
// drawn of it: not the sky between a crop's plants); empty when the row is not where it should
// be.
std::vector<float> PatchGreys(const Picture& shot) {
  std::vector<float> greys;
  const int y0 = shot.height / 2;
  const std::array<int, 3> sky = shot.At(2, 2);
  auto isSky = [&](int x, int y) {
    const std::array<int, 3> p = shot.At(x, y);
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[c] - sky[c]) > 12) return false;
    return true;
  };
  int left = shot.width, right = -1;
  for (int x = 0; x < shot.width; ++x)
    if (!isSky(x, y0)) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  if (right - left < shot.width / 4) return greys;
  // The ground is flat and square to the view, so metres map to pixels in proportion.
  const float row = (kCount - 1) * kSpacing + kSide;
  const float perMetre = static_cast<float>(right - left) / row;
  const int half = static_cast<int>(kSide * perMetre * 0.3f);
  for (int i = 0; i < kCount; ++i) {
    const int middle =
        left + static_cast<int>((kSide / 2 + static_cast<float>(i) * kSpacing) * perMetre);
    double total = 0;
    int n = 0;
    for (int y = y0 - half; y <= y0 + half; ++y)
      for (int x = middle - half; x <= middle + half; ++x) {
        if (isSky(x, y)) continue;
        const std::array<int, 3> p = shot.At(x, y);
        total += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        ++n;
      }
    greys.push_back(n > 0 ? static_cast<float>(total / n / 255) : 0);
  }
  return greys;
}

// The colour-blind-safe palette tells every stage from every other by lightness alone, as the
// window draws it; the standard one is kept for comparison and need not.
TEST(FieldStagesGreyTest, InTheColourBlindSafePaletteEveryStageHasALightnessOfItsOwn) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb, xauth)";
  StagesContent content;
  std::string command;
  const std::optional<Picture> standard =
      ShootWindow(content.path(), "--fresh --frames 20 --step 0.02", "stages", command);
  ASSERT_TRUE(standard) << command;
  const std::optional<Picture> safe = ShootWindow(
      content.path(),
      "--fresh --frames 20 --step 0.02 --press 5:/Settings:PlayerSettingsScreen.NextColours",
      "stages-safe", command);
  ASSERT_TRUE(safe) << command;

  const std::vector<float> before = PatchGreys(*standard), after = PatchGreys(*safe);
  ASSERT_EQ(after.size(), static_cast<std::size_t>(kCount)) << "the patches were not found";
  ASSERT_EQ(before.size(), after.size());
  std::string all;
  for (int i = 0; i < kCount; ++i)
    all += std::string(kStages[i].model) + " " + std::to_string(before[i]) + " -> " +
           std::to_string(after[i]) + "; ";
  SCOPED_TRACE("greys, standard -> colour-blind-safe: " + all);
  bool changed = false;
  for (int i = 0; i < kCount; ++i) {
    changed = changed || std::fabs(before[i] - after[i]) > 0.02f;
    for (int j = i + 1; j < kCount; ++j)
      EXPECT_GT(std::fabs(after[i] - after[j]), 0.04f)
          << kStages[i].model << " (" << after[i] << ") and " << kStages[j].model << " ("
          << after[j] << ") look alike in grey";
  }
  EXPECT_TRUE(changed) << "the switch to the colour-blind-safe palette changed nothing drawn";
}

}  // namespace
}  // namespace furrow::desktop_test
