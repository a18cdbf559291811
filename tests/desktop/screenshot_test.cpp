#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/frontend/ui_painter.h"
#include "window_shot.h"

namespace furrow::desktop_test {
namespace {

std::array<int, 3> Rgb(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}

::testing::AssertionResult Near(std::array<int, 3> actual, std::array<int, 3> expected) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(actual[i] - expected[i]) > 6)
      return ::testing::AssertionFailure()
             << "got " << actual[0] << "," << actual[1] << "," << actual[2] << " wanted "
             << expected[0] << "," << expected[1] << "," << expected[2];
  return ::testing::AssertionSuccess();
}

// The real front end in a virtual display: the splash screen after two seconds of play, on a
// fixed step so a busy machine does not carry it past the splash.
TEST(ScreenshotTest, TheSplashScreenIsDrawn) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb, xauth)";
  std::string command;
  std::optional<Picture> shot =
      ShootWindow(FURROW_CONTENT_DIR, "--step 0.02 --frames 100 --fresh", "splash", command);
  ASSERT_TRUE(shot) << command;
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 720);

  std::set<std::array<int, 3>> colours;
  for (int y = 0; y < shot->height; y += 8)
    for (int x = 0; x < shot->width; x += 8) colours.insert(shot->At(x, y));
  EXPECT_GE(colours.size(), 3u) << "the picture is (nearly) uniform";

  // The canvas is 1920 x 1080 scaled by 2/3. The splash background, its fill bar at
  // [460, 900, 1000, 40] filled a little from the left, the title's white.
  auto canvas = [&](int x, int y) { return shot->At(x * 2 / 3, y * 2 / 3); };
  EXPECT_TRUE(Near(canvas(100, 100), {0x33, 0x69, 0x1e})) << "background";
  EXPECT_TRUE(Near(canvas(470, 920), Rgb(UiPainter::kSliderFill))) << "filled part of the bar";
  EXPECT_TRUE(Near(canvas(1400, 920), Rgb(UiPainter::kSliderTrack))) << "rest of the bar";
  EXPECT_TRUE(colours.count({255, 255, 255})) << "the title's white";
}

}  // namespace
}  // namespace furrow::desktop_test
