#include "app/frontend/frame_stats.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(FrameStatsTest, SumsUpEachSecond) {
  FrameStats stats(0);
  // 50 frames of 4 ms work each, 20 ms apart, 12 draw calls each.
  bool ready = false;
  for (int i = 1; i <= 49; ++i) ready = stats.Add(i * 0.02, 0.004, 12) || ready;
  EXPECT_FALSE(ready);
  EXPECT_TRUE(stats.summary().empty());
  EXPECT_TRUE(stats.Add(50 * 0.02, 0.004, 12));
  EXPECT_EQ(stats.summary(), "50 fps, 4.0 ms a frame, 12 draw calls");
  // The next second starts afresh.
  for (int i = 1; i < 25; ++i) EXPECT_FALSE(stats.Add(1 + i * 0.04, 0.010, 300));
  EXPECT_TRUE(stats.Add(2.0, 0.010, 300));
  EXPECT_EQ(stats.summary(), "25 fps, 10.0 ms a frame, 300 draw calls");
}

}  // namespace
}  // namespace furrow
