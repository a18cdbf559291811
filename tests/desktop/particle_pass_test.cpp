#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "window_shot.h"

namespace furrow::desktop_test {
namespace {

// The real front end under a virtual display, on a scene of its own: a red fountain in front of
// the camera, red particles hidden behind a blue wall and a switched-off system to the left.
TEST(ParticlePassTest, LiveParticlesAreDrawnFacingTheCameraAndTheSceneHidesThem) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb, xauth)";
  std::string command;
  const std::optional<Picture> shot =
      ShootWindow(std::string(FURROW_TEST_DIR) + "/desktop/particle_scene",
                  "--fresh --frames 60 --step 0.02", "particles", command);
  ASSERT_TRUE(shot) << command;

  // Red where the fountain is (the middle third across), none elsewhere: not behind the
  // wall on the right, not from the switched-off system on the left.
  int middle = 0, sides = 0;
  for (int y = 0; y < shot->height; ++y)
    for (int x = 0; x < shot->width; ++x) {
      const std::array<int, 3> p = shot->At(x, y);
      if (p[0] > 150 && p[1] < 90 && p[2] < 90)
        ++(x > shot->width / 3 && x < 2 * shot->width / 3 ? middle : sides);
    }
  EXPECT_GT(middle, 2000);
  EXPECT_EQ(sides, 0);
}

}  // namespace
}  // namespace furrow::desktop_test
