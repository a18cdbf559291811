#include "app/frontend/draw_scale.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

void Frames(DrawScale& scale, int count, double seconds) {
  for (int i = 0; i < count; ++i) scale.FrameTook(seconds);
}

// A 3x surface starts at half its pixels and may go down to a quarter; a 1x one starts at all
// of them and goes no lower than three in four.
TEST(DrawScaleTest, StartsAndStopsByThePixelRatio) {
  EXPECT_DOUBLE_EQ(DrawScale(3).scale(), 0.5);
  EXPECT_DOUBLE_EQ(DrawScale(3).lowest(), 0.25);
  EXPECT_DOUBLE_EQ(DrawScale(1).scale(), 1);
  EXPECT_DOUBLE_EQ(DrawScale(1).lowest(), 0.75);
}

// Late frames lower the scale step by step down to the lowest; frames on time for long raise
// it again, but not back to a share that was too slow until that has been left for a while.
TEST(DrawScaleTest, FollowsTheFrameTimeWithoutSwingingBack) {
  DrawScale scale(2);
  Frames(scale, DrawScale::kFramesJudged, 1.0 / 24);
  EXPECT_DOUBLE_EQ(scale.scale(), 0.75 * DrawScale::kStep);
  Frames(scale, DrawScale::kFramesJudged * 40, 1.0 / 24);
  EXPECT_DOUBLE_EQ(scale.scale(), scale.lowest());
  const double low = scale.scale();
  Frames(scale, DrawScale::kFramesJudged * 3, 1.0 / 60);
  EXPECT_DOUBLE_EQ(scale.scale(), low) << "one short run on time is not enough";
  Frames(scale, DrawScale::kFramesJudged, 1.0 / 60);
  EXPECT_GT(scale.scale(), low);
  // Just below a share that was too slow, it stays until that share is out of mind.
  DrawScale capped(1);
  Frames(capped, DrawScale::kFramesJudged, 1.0 / 24);
  Frames(capped, DrawScale::kFramesJudged * 4, 1.0 / 60);
  EXPECT_DOUBLE_EQ(capped.scale(), DrawScale::kStep);
  Frames(capped, static_cast<int>(DrawScale::kCeilingKept * 60) + DrawScale::kFramesJudged * 4,
         1.0 / 60);
  EXPECT_DOUBLE_EQ(capped.scale(), 1);
}

}  // namespace
}  // namespace furrow
