/*
 * Parses a made-up screen with the scene loader and compares the whole list CheckUiContent returns
 * with the expected one. The fixture sets each faulty element beside similar ones that must pass,
 * so both a missed fault and a false alarm break the comparison. Nothing is built or drawn: the
 * check works on the parsed description.
 */
#include "app/ui_content_check.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_loader.h"

namespace furrow {
namespace {

// A screen with the top banner slot (about 530..1390 across, down to 116, over the shapes) and
// a panel that brings the large banner's corner (up to about 820 across, from 564 down).
const char* kScreen = R"({"format": 1, "objects": [
  {"name": "Canvas", "rect": [0, 0, 1920, 1080],
   "components": [{"type": "Canvas"}, {"type": "BannerSlots", "top": true}],
   "children": [
     {"name": "Dimmer", "active": false, "rect": [0, 0, 1920, 1080],
      "components": [{"type": "Image", "sprite": "dim", "color": "#ffffff"}]},
     {"name": "Title", "rect": [700, 40, 500, 80],
      "components": [{"type": "Text", "text": "TITLE", "color": "#ffffff"}]},
     {"name": "Back", "rect": [40, 40, 200, 100],
      "components": [{"type": "Button"}, {"type": "Text", "text": "BACK", "color": "#ffffff"}]},
     {"name": "Blank", "rect": [40, 300, 100, 100], "components": [{"type": "Image"}]},
     {"name": "Hint", "rect": [40, 500, 100, 100],
      "components": [{"type": "Image", "icon": "hand-left", "pulse": true}]},
     {"name": "Odd", "rect": [40, 700, 100, 100], "components": [{"type": "Image", "icon": "hand"}]},
     {"name": "Card", "rect": [700, 300, 400, 200],
      "components": [{"type": "Image", "sprite": "card", "color": "#fbc02d"}],
      "children": [
        {"name": "Pale", "rect": [700, 300, 400, 100],
         "components": [{"type": "Text", "text": "COTTON", "color": "#ffffff"}]},
        {"name": "Dark", "rect": [700, 400, 400, 100],
         "components": [{"type": "Text", "text": "WHEAT", "color": "#212121"}]}]},
     {"name": "LowDown", "rect": [40, 900, 200, 100],
      "components": [{"type": "Text", "text": "FINE HERE", "color": "#ffffff"}]},
     {"name": "Panel", "rect": [0, 0, 1920, 1080],
      "components": [{"type": "BannerSlots", "bottomCorners": true}],
      "children": [
        {"name": "Home", "rect": [500, 700, 220, 110], "components": [{"type": "Button"}]},
        {"name": "Next", "rect": [1100, 700, 220, 110], "components": [{"type": "Button"}]},
        {"name": "High", "rect": [700, 20, 400, 60],
         "components": [{"type": "Text", "text": "NO TOP BANNER HERE", "color": "#ffffff"}]}
     ]}
   ]}
]})";

// The second argument is the name the text is read under; it comes back at the front of each
// expected message.
std::vector<std::string> Problems(const char* text) {
  SceneLoader loader(FURROW_CONTENT_DIR);
  return CheckUiContent(*loader.ReadSceneText(text, "scenes/Fixture.json"));
}

TEST(UiContentCheckTest, FlagsWhatAPlayerWouldTripOverAndNothingElse) {
  std::vector<std::string> problems = Problems(kScreen);
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  // The order counts too: Pale comes before Home in the fixture, yet its contrast message is last.
  // Title spans 40 to 120 down and so runs under the top slot, which ends at 116, while Back ends
  // at 240 across, well left of 530. Home starts at 500 across, inside the corner that reaches
  // 820; Next starts at 1100, beyond it. LowDown would be in that corner as well, but stands
  // outside the Panel that brings it. Dark has about 9.7 : 1 on the same yellow where Pale has
  // 1.66 : 1.
  const std::vector<std::string> expected = {
      "scenes/Fixture.json: /Canvas/Title: the label lies under a banner slot shown on its screen",
      "scenes/Fixture.json: /Canvas/Blank: the image names neither a sprite nor an icon",
      "scenes/Fixture.json: /Canvas/Odd: no icon is called \"hand\"",
      "scenes/Fixture.json: /Canvas/Panel/Home: the button lies under a banner slot shown on its "
      "screen",
      // White on yellow; the white dimmer is not shown with the labels, and the label with
      // only the 3D world under it has no one colour to measure.
      "scenes/Fixture.json: /Canvas/Card/Pale: the label's contrast with what is under it is "
      "1.66 : 1, below 4.5 : 1",
  };
  EXPECT_EQ(problems, expected) << all;
}

}  // namespace
}  // namespace furrow
