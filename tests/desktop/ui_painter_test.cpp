/*
 * Checks the quads UiPainter produces, without a window. One test pulls objective strings out of
 * the content folder's JSON text and paints them into a fixed box; the other loads a small scene
 * and inspects the position in the list, width and colour of its panels' quads.
 */
#include "app/frontend/ui_painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "desktop_support.h"
#include "engine/ui/image.h"

namespace furrow::desktop_test {
namespace {

// A glyph's quad carries its distance field's margin round the ink; only the ink must fit.
bool Within(const UiQuad& q, const UiRect& r, float fontSize) {
  const float slack = GlyphAtlas::kPadding / GlyphAtlas::kBakeEm * fontSize + 0.01f;
  return q.x >= r.x - slack && q.y >= r.y - slack && q.x + q.width <= r.x + r.width + slack &&
         q.y + q.height <= r.y + r.height + slack;
}

// Every objective a level types out stays inside the panel's text box, in the size the scene
// asks for or smaller.
TEST(UiPainterTest, EveryObjectiveFitsTheObjectiveBox) {
  // Copied from the scene, as is the font size 44 below, so a change to the panel there must be
  // repeated here or the test measures the wrong box.
  const UiRect box{520, 380, 880, 240};  // /Canvas/ObjectivePanel/ObjectiveText
  int objectives = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FURROW_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = file.find("\"objectiveofThisLevel\""); at != std::string::npos;
         at = file.find("\"objectiveofThisLevel\"", at + 1)) {
      // Finds the value by text search: the colon after the key, then the next quote. In
      // "objectiveofThisLevel": "Go" the key takes positions 0 to 21, the colon is at 22 and the
      // value opens at 24 and closes at 27. The four characters cut out, quotes included, form a
      // JSON string of their own, so the parser also undoes escapes such as \n.
      std::size_t open = file.find('"', file.find(':', at) + 1);
      std::string text =
          nlohmann::json::parse(file.substr(open, file.find('"', open + 1) - open + 1))
              .get<std::string>();
      std::vector<UiQuad> quads;
      UiPainter::PaintText(text, box, 44, {1, 1, 1, 1}, quads);
      // Without quads the loop below would check nothing and the text would pass unseen.
      ASSERT_FALSE(quads.empty()) << text;
      for (const UiQuad& q : quads) ASSERT_TRUE(Within(q, box, 44)) << text;
      ++objectives;
    }
  }
  EXPECT_GT(objectives, 15);
}

TEST(UiPainterTest, PanelsAreDrawnInTheirColourAndFilledInPart) {
  World world;
  LoadInto(world, R"([
    {"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "rect": [100, 50, 400, 20], "components": [{"type": "Image", "color": "#ff0000"}]},
      {"name": "Hidden", "active": false, "rect": [0, 0, 10, 10], "components": [{"type": "Image"}]},
      {"name": "Locked", "rect": [0, 500, 100, 100],
       "components": [{"type": "Image", "color": "#2e7d32"}, {"type": "Button", "interactable": false}]}]}])");
  world.Find("/Canvas/Bar")->GetComponent<Image>()->SetFillAmount(0.25f);
  std::vector<UiQuad> quads = UiPainter::Paint(world, {}, nullptr);
  // Two quads from four objects: the canvas has no image and Hidden is inactive. Bar comes first
  // and Locked second, and the indexes below depend on that order.
  ASSERT_EQ(quads.size(), 2u);
  // A quarter of the bar's 400 units.
  EXPECT_FLOAT_EQ(quads[0].width, 100);
  EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 1}));
  // The scene colour has no alpha part, and Bar shows that such a colour is otherwise painted with
  // alpha 1, so the lower value comes from the button being locked.
  EXPECT_LT(quads[1].color.a, 1) << "a button that cannot be clicked looks it";
}

}  // namespace
}  // namespace furrow::desktop_test
