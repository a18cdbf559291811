#include "app/render/field_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/render/model_file.h"

namespace furrow::desktop_test {
namespace {

// The average grey of a model's faces as a grey-scale picture shows them (Rec. 709 weights).
float MeanGrey(const ModelFile& model) {
  float total = 0;
  int count = 0;
  for (const ModelPart& part : model.parts)
    for (std::size_t v = 0; v + 10 <= part.vertices.size(); v += 10) {
      total += 0.2126f * part.vertices[v + 6] + 0.7152f * part.vertices[v + 7] +
               0.0722f * part.vertices[v + 8];
      ++count;
    }
  return count ? total / static_cast<float>(count) : 0;
}

bool IsFieldStage(const std::string& model) {
  return model.rfind("cell_", 0) == 0 || model.rfind("crop_", 0) == 0;
}

// Every field stage the content has gets a colour-blind-safe colour, and repainted in it each
// stage's grey stands apart from every other's.
TEST(FieldPaletteTest, EveryStageHasAGreyOfItsOwn) {
  struct Stage {
    std::string model;
    float grey;
  };
  std::vector<Stage> stages;
  for (const auto& entry : std::filesystem::directory_iterator(FURROW_CONTENT_DIR "/models")) {
    const std::string model = entry.path().stem().string();
    if (entry.path().extension() != ".glb" || !IsFieldStage(model)) continue;
    std::optional<Color> colour = FieldPalette::ColourBlindSafe(model);
    ASSERT_TRUE(colour) << model << " has no colour-blind-safe colour";
    ModelFile file = ReadModel(entry.path().string());
    for (ModelPart& part : file.parts) {
      FieldPalette::Repaint(part.vertices, *colour);
      for (std::size_t v = 9; v < part.vertices.size(); v += 10)
        ASSERT_EQ(part.vertices[v], 0) << model << ": the object's own colour would show";
    }
    stages.push_back({model, MeanGrey(file)});
  }
  ASSERT_GE(stages.size(), 8u);
  for (std::size_t i = 0; i < stages.size(); ++i)
    for (std::size_t j = i + 1; j < stages.size(); ++j)
      EXPECT_GT(std::fabs(stages[i].grey - stages[j].grey), 0.06f)
          << stages[i].model << " " << stages[i].grey << " and " << stages[j].model << " "
          << stages[j].grey << " look alike in grey";
}

}  // namespace
}  // namespace furrow::desktop_test
