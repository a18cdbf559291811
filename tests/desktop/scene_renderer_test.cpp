#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/desktop/window.h"
#include "app/render/gl_program.h"
#include "app/render/renderer.h"
#include "desktop_support.h"
#include "engine/core/world.h"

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

// Field cells, wheels along x, boxes and see-through spheres, seen from above and behind.
const char* const kFixture = R"([
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": "Directional", "color": "#fff2dd"}]},
    {"name": "Field", "children": [{"grid": {"rows": 8, "columns": 8, "spacing": [1.1, 1.1], "name": "Cell",
      "cell": {"position": [-4, 0, 2], "scale": [1, 0.1, 1], "shape": "plane", "color": "#6b4f2a"}}}]},
    {"name": "Body", "position": [0, 1, 6], "scale": [1.5, 1, 2.5], "shape": "box", "color": "#cc2222"},
    {"name": "WheelL", "position": [-1, 0.6, 5], "scale": [0.5, 1.2, 1.2], "shape": "cylinder", "color": "#222222"},
    {"name": "WheelR", "position": [1, 0.6, 5], "scale": [0.5, 1.2, 1.2], "shape": "cylinder", "color": "#222222"},
    {"name": "Post", "position": [3, 1, 8], "scale": [0.3, 2, 0.3], "shape": "cylinder", "color": "#996633"},
    {"name": "Glass", "position": [-2, 1.5, 7], "scale": [1.5, 1.5, 1.5], "shape": "sphere", "color": "#3388ff80"},
    {"name": "Glass2", "position": [2, 1.5, 4], "scale": [1, 1, 1], "shape": "sphere", "color": "#33ff8880"}
  ])";
const CameraPose kFixtureCamera{{0, 5, -4}, Quaternion::Euler(30, 0, 0)};

// Each shape drawn once per object and all copies of a shape at once give the same picture,
// in far fewer calls.
TEST_F(SceneRendererTest, ShapesDrawnTogetherLookAsDrawnOneByOne) {
  World world;
  LoadInto(world, kFixture);
  Renderer together(true), oneByOne(false);
  together.DrawScene(world, kFixtureCamera, kWidth, kHeight);
  std::vector<std::uint8_t> batched = together.ReadPixels(kWidth, kHeight);
  oneByOne.DrawScene(world, kFixtureCamera, kWidth, kHeight);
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

struct SceneChange {
  std::string name;
  std::function<void(World&)> apply;
  CameraPose camera = kFixtureCamera;  // where the frames after the change are seen from
};

// A renderer keeps what stands still between frames: after any change of the scene, and after
// what moved has stood still again, it draws what a renderer drawing its first frame draws.
TEST_F(SceneRendererTest, ARendererThatHasDrawnBeforeDrawsWhatAFreshOneDraws) {
  auto find = [](World& w, const char* path) -> GameObject& { return *w.Find(path); };
  const std::vector<SceneChange> changes = {
      {"a box moved",
       [&](World& w) {
         find(w, "/Body").transform().SetPosition({1, 1.5f, 7});
       }},
      {"a cell raised with its field",
       [&](World& w) {
         find(w, "/Field").transform().SetPosition({0, 0.5f, 0});
       }},
      {"a wheel turned off", [&](World& w) { find(w, "/WheelL").SetActive(false); }},
      {"a post destroyed", [&](World& w) { w.Destroy(find(w, "/Post")); }},
      {"a bale made",
       [](World& w) {
         GameObject& bale = w.CreateObject("Bale");
         bale.visual = Visual{ShapeKind::Cylinder, {0.9f, 0.8f, 0.3f, 1}, ""};
         bale.transform().SetPosition({-1, 0.5f, 4});
       }},
      {"a wheel put on the body",
       [&](World& w) {
         find(w, "/WheelR").transform().SetParent(&find(w, "/Body").transform(), false);
       }},
      {"the sun turned",
       [&](World& w) { find(w, "/Sun").transform().SetRotation(Quaternion::Euler(70, -40, 0)); }},
      {"the view moved on past a step of the sun's square", [](World&) {},
       CameraPose{{9, 5, 6}, Quaternion::Euler(30, -60, 0)}},
  };
  for (const SceneChange& change : changes)
    for (const int stillFrames : {1, DrawnTree::kStillFrames + 1}) {
      World world;
      LoadInto(world, kFixture);
      Renderer kept;
      kept.DrawScene(world, kFixtureCamera, kWidth, kHeight);
      change.apply(world);
      for (int frame = 0; frame < stillFrames; ++frame)
        kept.DrawScene(world, change.camera, kWidth, kHeight);
      const std::vector<std::uint8_t> seen = kept.ReadPixels(kWidth, kHeight);
      Renderer fresh;
      fresh.DrawScene(world, change.camera, kWidth, kHeight);
      const std::vector<std::uint8_t> expected = fresh.ReadPixels(kWidth, kHeight);
      std::size_t differing = 0;
      for (std::size_t i = 0; i < seen.size(); ++i) differing += seen[i] != expected[i];
      EXPECT_EQ(differing, 0u) << change.name << " after " << stillFrames << " frames";
    }
}

// With 4 samples a pixel only the shapes' edges change: a pixel inside a shape is shaded once
// either way, so it comes out the same; an edge pixel (one that stands out from a neighbour in
// either picture, gaps thinner than a pixel included) blends what lies on either side.
TEST_F(SceneRendererTest, FourSamplesSmoothOnlyTheEdges) {
  World world;
  LoadInto(world, kFixture);
  Renderer smooth(true, Renderer::Shadows::On, 4), sharp(true, Renderer::Shadows::On, 0);
  ASSERT_EQ(sharp.samples(), 0);
  if (smooth.samples() != 4) GTEST_SKIP() << "the context offers " << smooth.samples();
  smooth.DrawScene(world, kFixtureCamera, kWidth, kHeight);
  const std::vector<std::uint8_t> a = smooth.ReadPixels(kWidth, kHeight);
  sharp.DrawScene(world, kFixtureCamera, kWidth, kHeight);
  const std::vector<std::uint8_t> b = sharp.ReadPixels(kWidth, kHeight);
  ASSERT_EQ(a.size(), b.size());
  auto at = [](int x, int y, int c) { return static_cast<std::size_t>((y * kWidth + x) * 3 + c); };
  // Rounding where a quad's two triangles meet, or an edge between two much the same shades.
  constexpr int kSlight = 6;
  auto standsOut = [&](const std::vector<std::uint8_t>& picture, int x, int y, int c) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (std::abs(picture[at(x + dx, y + dy, c)] - picture[at(x, y, c)]) > kSlight) return true;
    return false;
  };
  int smoothed = 0, inside = 0;
  for (int y = 1; y + 1 < kHeight; ++y)
    for (int x = 1; x + 1 < kWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        if (std::abs(a[at(x, y, c)] - b[at(x, y, c)]) <= kSlight) continue;
        ++smoothed;
        inside += !standsOut(a, x, y, c) && !standsOut(b, x, y, c);
        break;
      }
  EXPECT_GT(smoothed, 500) << "the shapes' edges are smoothed";
  EXPECT_LT(smoothed, kWidth * kHeight / 10) << "only edges change";
  EXPECT_EQ(inside, 0) << "pixels away from any edge changed";
}

}  // namespace
}  // namespace furrow::desktop_test
