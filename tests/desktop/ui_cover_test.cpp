#include "app/frontend/ui_cover.h"

#include <gtest/gtest.h>

#include <vector>

namespace furrow {
namespace {

UiQuad Solid(float x, float y, float width, float height, float alpha = 1) {
  UiQuad q;
  q.x = x;
  q.y = y;
  q.width = width;
  q.height = height;
  q.color = {0.2f, 0.3f, 0.4f, alpha};
  return q;
}

// The 1920 x 1080 canvas lands in a 1280 x 720 window at two thirds of its size; in 1280 x 800
// it is letterboxed 40 pixels down. Rows are counted from the bottom, as GL does.
TEST(UiCover, TheWholePixelsUnderOpaqueSolidQuads) {
  struct Case {
    UiQuad quad;
    int width, height;
    std::vector<PixelRect> cover;
  };
  UiQuad glyph = Solid(0, 0, 300, 300);
  glyph.glyph = true;
  UiQuad turned = Solid(0, 0, 300, 300);
  turned.angle = 0.3f;
  const Case cases[] = {
      {Solid(0, 0, 1920, 1080), 1280, 720, {{0, 0, 1280, 720}}},
      {Solid(300, 150, 300, 90), 1280, 720, {{200, 560, 200, 60}}},
      // Edges part-way across a pixel leave that pixel to blend.
      {Solid(1, 1, 4, 4), 1280, 720, {{1, 717, 2, 2}}},
      {Solid(0, 0, 1920, 1080), 1280, 800, {{0, 40, 1280, 720}}},
      {Solid(-100, 1000, 400, 400), 1280, 720, {{0, 0, 200, 53}}},  // clipped to the window
      {Solid(0, 0, 300, 300, 0.99f), 1280, 720, {}},
      {glyph, 1280, 720, {}},
      {turned, 1280, 720, {}},
      {Solid(10, 10, 1, 1), 1280, 720, {}},  // no whole pixel
  };
  for (const Case& c : cases) {
    const std::vector<PixelRect> cover = OpaqueCover({c.quad}, c.width, c.height);
    ASSERT_EQ(cover.size(), c.cover.size()) << c.quad.x << "," << c.quad.y;
    for (std::size_t i = 0; i < cover.size(); ++i) {
      EXPECT_EQ(cover[i].x, c.cover[i].x) << c.quad.x << "," << c.quad.y;
      EXPECT_EQ(cover[i].y, c.cover[i].y) << c.quad.x << "," << c.quad.y;
      EXPECT_EQ(cover[i].width, c.cover[i].width) << c.quad.x << "," << c.quad.y;
      EXPECT_EQ(cover[i].height, c.cover[i].height) << c.quad.x << "," << c.quad.y;
    }
  }
}

}  // namespace
}  // namespace furrow
