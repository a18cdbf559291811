#include "app/frontend/screen_edges.h"

#include <gtest/gtest.h>

#include <vector>

namespace furrow {
namespace {

// On a 19.5:9 window (2340 x 1080) the canvas sits 210 units in from each side: a backdrop
// across the canvas reaches the window's edges, a button, a glyph and a bar that stops short of
// one side keep their place; on a 4:3 window the backdrop reaches top and bottom.
TEST(ScreenEdgesTest, OnlyWhatSpansTheCanvasReachesTheWindowsEdges) {
  auto quad = [](float x, float y, float width, float height) {
    UiQuad q;
    q.x = x;
    q.y = y;
    q.width = width;
    q.height = height;
    return q;
  };
  std::vector<UiQuad> quads = {quad(0, 0, 1920, 1080), quad(100, 100, 200, 80),
                               quad(0, 0, 1920, 1080), quad(0, 0, 1900, 100)};
  quads[2].glyph = true;
  std::vector<UiQuad> wide = quads;
  ReachScreenEdges(wide, 2340, 1080);
  EXPECT_FLOAT_EQ(wide[0].x, -210);
  EXPECT_FLOAT_EQ(wide[0].width, 2340);
  EXPECT_FLOAT_EQ(wide[0].y, 0);
  EXPECT_FLOAT_EQ(wide[0].height, 1080);
  for (int i : {1, 2, 3}) {
    EXPECT_FLOAT_EQ(wide[i].x, quads[i].x) << i;
    EXPECT_FLOAT_EQ(wide[i].width, quads[i].width) << i;
  }
  std::vector<UiQuad> tall = quads;
  ReachScreenEdges(tall, 1440, 1080);  // 4:3: the canvas is 1440 x 810, 135 pixels down
  EXPECT_FLOAT_EQ(tall[0].x, 0);
  EXPECT_FLOAT_EQ(tall[0].y, -135 / 0.75f);
  EXPECT_FLOAT_EQ(tall[0].height, 1080 / 0.75f);
}

}  // namespace
}  // namespace furrow
