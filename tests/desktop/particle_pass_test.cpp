#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The real front end under a virtual display, on a scene of its own: a red fountain in front of
// the camera, red particles hidden behind a blue wall and a switched-off system to the left.
TEST(ParticlePassTest, LiveParticlesAreDrawnFacingTheCameraAndTheSceneHidesThem) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb, xauth)";
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("furrow-particles-" + std::to_string(::getpid()) + ".png"))
                               .string();
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 "
      "1280x720x24\" " +
      std::string(FURROW_BINARY) + " --content " + FURROW_TEST_DIR +
      "/desktop/particle_scene desktop --fresh --frames 60 --step 0.02 --screenshot " + file +
      " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(file.c_str(), &width, &height, &channels, 3);
  std::filesystem::remove(file);
  ASSERT_NE(rgb, nullptr);

  // Red where the fountain is (the middle third across), none elsewhere: not behind the
  // wall on the right, not from the switched-off system on the left.
  int middle = 0, sides = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
      if (p[0] > 150 && p[1] < 90 && p[2] < 90)
        ++(x > width / 3 && x < 2 * width / 3 ? middle : sides);
    }
  stbi_image_free(rgb);
  EXPECT_GT(middle, 2000);
  EXPECT_EQ(sides, 0);
}

}  // namespace
