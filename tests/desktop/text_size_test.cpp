#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/frontend/player_settings.h"
#include "app/frontend/ui_painter.h"
#include "desktop_support.h"
#include "engine/scene/scene_loader.h"

namespace furrow::desktop_test {
namespace {

constexpr PlayerSettings::TextSize kSizes[] = {PlayerSettings::TextSize::Normal,
                                               PlayerSettings::TextSize::Large,
                                               PlayerSettings::TextSize::Larger};

float ScaleOf(PlayerSettings::TextSize size) {
  PlayerSettings settings;
  settings.textSize = size;
  return settings.TextScale();
}

float TallestGlyph(const std::vector<UiQuad>& quads) {
  float tallest = 0;
  for (const UiQuad& q : quads)
    if (q.glyph) tallest = std::max(tallest, q.height);
  return tallest;
}

// A label with room to grow is drawn larger by the player's scale; one without shrinks to fit.
TEST(TextSizeTest, LabelsGrowByTheScaleWhileTheyFit) {
  World world;
  LoadInto(world, R"([
    {"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [
      {"name": "Roomy", "rect": [100, 100, 1000, 300],
       "components": [{"type": "Text", "text": "Play", "fontSize": 40}]}]}])");
  const float normal = TallestGlyph(UiPainter::Paint(world, {}, nullptr));
  ASSERT_GT(normal, 0);
  for (PlayerSettings::TextSize size : kSizes) {
    UiPaintExtras extras;
    extras.textScale = ScaleOf(size);
    EXPECT_NEAR(TallestGlyph(UiPainter::Paint(world, {}, nullptr, extras)),
                normal * extras.textScale, 0.01f)
        << extras.textScale;
  }
}

// A glyph's quad carries its distance field's margin round the ink; only the ink must fit.
bool Within(const UiQuad& q, const UiRect& r, float fontSize) {
  const float slack = GlyphAtlas::kPadding / GlyphAtlas::kBakeEm * fontSize + 0.01f;
  return q.x >= r.x - slack && q.y >= r.y - slack && q.x + q.width <= r.x + r.width + slack &&
         q.y + q.height <= r.y + r.height + slack;
}

void CheckLabels(const ObjectDesc& object, const std::string& path, float scale,
                 std::vector<std::string>& faults, int& labels) {
  const std::string here = path + "/" + object.name;
  for (const ComponentDesc& c : object.components) {
    if (!c.type || c.type->name != "Text" || !object.rect) continue;
    const std::string text = c.fields->value("text", std::string());
    if (text.empty()) continue;
    const float fontSize = c.fields->value("fontSize", 36.0f) * scale;
    std::vector<UiQuad> quads;
    UiPainter::PaintText(text, *object.rect, fontSize, {1, 1, 1, 1}, quads);
    ++labels;
    for (const UiQuad& q : quads)
      if (!Within(q, *object.rect, fontSize)) {
        faults.push_back(here + " \"" + text + "\" at " + std::to_string(scale) + "x");
        break;
      }
  }
  for (const ObjectDesc& child : object.children) CheckLabels(child, here, scale, faults, labels);
}

// The banner clearance is judged on each element's box, so at every text size every label of
// every screen must stay inside its own box, however long.
TEST(TextSizeTest, EveryLabelOfEveryScreenStaysInItsBoxAtEachSize) {
  SceneLoader loader(FURROW_CONTENT_DIR);
  for (PlayerSettings::TextSize size : kSizes) {
    std::vector<std::string> faults;
    int labels = 0;
    for (const char* scene : {"Splash", "MainMenu", "LevelSelection", "Inappurchase", "GamePlay"}) {
      std::shared_ptr<const SceneDesc> desc = loader.ReadScene(scene);
      ASSERT_TRUE(desc) << scene;
      for (const ObjectDesc& root : desc->roots)
        CheckLabels(root, scene, ScaleOf(size), faults, labels);
    }
    EXPECT_GT(labels, 20);
    EXPECT_TRUE(faults.empty()) << faults.front() << " and " << faults.size() - 1 << " more";
  }
}

}  // namespace
}  // namespace furrow::desktop_test
