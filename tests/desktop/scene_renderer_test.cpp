#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/desktop/gl_program.h"
#include "app/desktop/renderer.h"
#include "app/desktop/window.h"
#include "desktop_support.h"
#include "engine/world.h"

namespace furrow::desktop_test {
namespace {

constexpr int kWidth = 320, kHeight = 180;

// A GL context without a display: SDL's offscreen driver, where Mesa offers it.
class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's offscreen driver keeps allocations it never frees (from its context and shader
    // compiler, in a module it unloads), which the leak checker would report as ours.
    __lsan_disable();
#endif
    window_ = Window::Open("test", kWidth, kHeight, why);
    ::unsetenv("SDL_VIDEODRIVER");
    if (!window_) GTEST_SKIP() << "no offscreen GL context: " << why;
  }
  void TearDown() override {
    window_.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  std::unique_ptr<Window> window_;
};

TEST_F(SceneRendererTest, AShaderThatDoesNotCompileStopsWithItsName) {
  const char* vertex = "void main() { gl_Position = vec4(0.0); }";
  const char* fragment = "out vec4 c; void main() { c = vec4(undeclared); }";
  try {
    GlProgram program("puddle", vertex, fragment);
    FAIL() << "a broken shader was built";
  } catch (const GlProgramError& e) {
    EXPECT_NE(std::string(e.what()).find("puddle fragment shader does not compile"),
              std::string::npos)
        << e.what();
  }
  try {
    GlProgram program("unlinked", vertex, "out vec4 c; void paint() { c = vec4(1.0); }");
    FAIL() << "a program without a fragment main was linked";
  } catch (const GlProgramError& e) {
    EXPECT_NE(std::string(e.what()).find("unlinked shader program does not link"),
              std::string::npos)
        << e.what();
  }
}

// Field cells, wheels along x, boxes and see-through spheres: each shape drawn once per
// object and all copies of a shape at once give the same picture, in far fewer calls.
TEST_F(SceneRendererTest, ShapesDrawnTogetherLookAsDrawnOneByOne) {
  World world;
  LoadInto(world, R"([
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": "Directional", "color": "#fff2dd"}]},
    {"name": "Field", "children": [{"grid": {"rows": 8, "columns": 8, "spacing": [1.1, 1.1], "name": "Cell",
      "cell": {"position": [-4, 0, 2], "scale": [1, 0.1, 1], "shape": "plane", "color": "#6b4f2a"}}}]},
    {"name": "Body", "position": [0, 1, 6], "scale": [1.5, 1, 2.5], "shape": "box", "color": "#cc2222"},
    {"name": "WheelL", "position": [-1, 0.6, 5], "scale": [0.5, 1.2, 1.2], "shape": "cylinder", "color": "#222222"},
    {"name": "WheelR", "position": [1, 0.6, 5], "scale": [0.5, 1.2, 1.2], "shape": "cylinder", "color": "#222222"},
    {"name": "Post", "position": [3, 1, 8], "scale": [0.3, 2, 0.3], "shape": "cylinder", "color": "#996633"},
    {"name": "Glass", "position": [-2, 1.5, 7], "scale": [1.5, 1.5, 1.5], "shape": "sphere", "color": "#3388ff80"},
    {"name": "Glass2", "position": [2, 1.5, 4], "scale": [1, 1, 1], "shape": "sphere", "color": "#33ff8880"}
  ])");
  const CameraPose camera{{0, 5, -4}, Quaternion::Euler(30, 0, 0)};
  Renderer together(true), oneByOne(false);
  together.DrawScene(world, camera, kWidth, kHeight);
  std::vector<std::uint8_t> batched = together.ReadPixels(kWidth, kHeight);
  oneByOne.DrawScene(world, camera, kWidth, kHeight);
  std::vector<std::uint8_t> single = oneByOne.ReadPixels(kWidth, kHeight);

  // The sun's view of the solid shapes standing up (the cells lying on the ground shade
  // nothing the eye sees), every shape, the sky.
  EXPECT_EQ(oneByOne.lastDrawCalls(), 4 + 70 + 1);
  EXPECT_EQ(together.lastDrawCalls(), 3 + 5 + 1) << "a call per shape in each pass";
  ASSERT_EQ(batched.size(), single.size());
  std::size_t differing = 0, sky = 0;
  for (std::size_t i = 0; i < batched.size(); ++i) differing += batched[i] != single[i];
  for (std::size_t i = 0; i + 2 < batched.size(); i += 3)
    sky += batched[i] == batched[0] && batched[i + 1] == batched[1] && batched[i + 2] == batched[2];
  EXPECT_EQ(differing, 0u);
  EXPECT_LT(sky, batched.size() / 3 * 9 / 10) << "the fixture's shapes are in view";
}

}  // namespace
}  // namespace furrow::desktop_test
