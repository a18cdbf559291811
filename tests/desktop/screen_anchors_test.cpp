#include "app/frontend/screen_anchors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_support.h"

namespace furrow::desktop_test {
namespace {

// A HUD's corners and middle, a dialog over a backdrop across the canvas, and two controls in
// a container across the canvas. At 19.5:9 (2340 x 1080) 210 units of screen lie beyond each
// side of the canvas; at 4:3 (1440 x 1080) 180 units beyond its top and its bottom.
class ScreenAnchorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadInto(world, R"([
      {"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}],
       "children": [
        {"name": "Badge", "rect": [40, 30, 260, 100]},
        {"name": "Coins", "rect": [1560, 30, 320, 100]},
        {"name": "Guide", "rect": [460, 122, 1000, 90]},
        {"name": "Panel", "rect": [0, 0, 1920, 1080], "children": [
          {"name": "Box", "rect": [760, 220, 600, 640]},
          {"name": "Title", "rect": [760, 250, 600, 80]}]},
        {"name": "Controls", "rect": [0, 0, 1920, 1080], "children": [
          {"name": "Wheel", "rect": [80, 700, 320, 320], "children": [
            {"name": "Rim", "rect": [100, 720, 280, 280]}]},
          {"name": "Pedal", "rect": [1660, 740, 200, 260]}]}]}])");
  }

  UiRect At(const std::string& path) { return *world.Find("/Canvas/" + path)->rect; }

  World world;
};

struct Case {
  const char* shape;
  ScreenShape screen;
  const char* path;
  UiRect want;
};

TEST_F(ScreenAnchorsTest, EachElementKeepsToTheEdgeItWasLaidOutBy) {
  const ScreenShape wide{2340, 1080}, square{1440, 1080}, notched{2340, 1080, 44, 0, 30, 0};
  const std::vector<Case> cases = {
      {"16:9", {1920, 1080}, "Badge", {40, 30, 260, 100}},
      {"16:9", {1280, 720}, "Controls/Wheel", {80, 700, 320, 320}},
      {"19.5:9", wide, "Badge", {-170, 30, 260, 100}},
      {"19.5:9", wide, "Coins", {1770, 30, 320, 100}},
      {"19.5:9", wide, "Guide", {460, 122, 1000, 90}},
      {"19.5:9", wide, "Panel", {-210, 0, 2340, 1080}},
      {"19.5:9", wide, "Panel/Title", {760, 250, 600, 80}},
      {"19.5:9", wide, "Controls/Wheel", {-130, 700, 320, 320}},
      {"19.5:9", wide, "Controls/Wheel/Rim", {-110, 720, 280, 280}},
      {"19.5:9", wide, "Controls/Pedal", {1870, 740, 200, 260}},
      {"4:3", square, "Badge", {40, -150, 260, 100}},
      {"4:3", square, "Guide", {460, -58, 1000, 90}},
      {"4:3", square, "Panel", {0, -180, 1920, 1440}},
      // Inside its box, the title goes with the box, not up to the top.
      {"4:3", square, "Panel/Title", {760, 250, 600, 80}},
      {"4:3", square, "Controls/Wheel", {80, 880, 320, 320}},
      {"4:3", square, "Controls/Pedal", {1660, 920, 200, 260}},
      // A notch of 44 pixels at the left and a corner of 30 at the right.
      {"notched 19.5:9", notched, "Controls/Wheel", {-86, 700, 320, 320}},
      {"notched 19.5:9", notched, "Controls/Pedal", {1840, 740, 200, 260}},
      {"notched 19.5:9", notched, "Guide", {467, 122, 1000, 90}},
  };
  for (const Case& c : cases) {
    ScreenAnchors::Apply(world, c.screen);
    const UiRect got = At(c.path);
    EXPECT_FLOAT_EQ(got.x, c.want.x) << c.path << " at " << c.shape;
    EXPECT_FLOAT_EQ(got.y, c.want.y) << c.path << " at " << c.shape;
    EXPECT_FLOAT_EQ(got.width, c.want.width) << c.path << " at " << c.shape;
    EXPECT_FLOAT_EQ(got.height, c.want.height) << c.path << " at " << c.shape;
  }
}

TEST_F(ScreenAnchorsTest, AMoveTheGameMadeSurvivesAnotherShapeAndBackLeavesTheLayout) {
  ScreenAnchors::Apply(world, {2340, 1080});
  ScreenAnchors::Apply(world, {2340, 1080});  // once more changes nothing
  EXPECT_FLOAT_EQ(At("Badge").x, -170);
  world.Find("/Canvas/Badge")->rect->x += 10;  // as a scrolling list moves its items
  ScreenAnchors::Apply(world, {1440, 1080});
  EXPECT_FLOAT_EQ(At("Badge").x, 50);
  EXPECT_FLOAT_EQ(At("Badge").y, -150);
  const ScreenAnchors::Shifts kept = ScreenAnchors::Current(world);
  ScreenAnchors::Apply(world, {1920, 1080});
  EXPECT_FLOAT_EQ(At("Badge").x, 50);
  EXPECT_FLOAT_EQ(At("Badge").y, 30);
  EXPECT_FLOAT_EQ(At("Panel").width, 1920);
  ScreenAnchors::Restore(kept);
  EXPECT_FLOAT_EQ(At("Badge").y, -150);
  EXPECT_FLOAT_EQ(At("Panel").height, 1440);
}

TEST_F(ScreenAnchorsTest, ABannerAtTheTopStopsTheTopRowShortOfIt) {
  ScreenShape square{1440, 1080};
  square.bannerTop = 154;  // from the screen's top edge, in canvas units
  ScreenAnchors::Apply(world, square);
  EXPECT_FLOAT_EQ(At("Badge").y, 30 - 26);
  EXPECT_FLOAT_EQ(At("Controls/Wheel").y, 880) << "the bottom has no banner";
  ScreenShape plain{1920, 1080};
  plain.bannerTop = 154;
  ScreenAnchors::Apply(world, plain);
  EXPECT_FLOAT_EQ(At("Badge").y, 30) << "a banner does not push the canvas's own layout in";
}

}  // namespace
}  // namespace furrow::desktop_test
