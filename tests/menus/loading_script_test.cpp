/*
 * Checks the loading screen's script: once its hidden object is activated it waits a second of
 * game time, loads the target scene while a slider shows the progress, and ends with the screen
 * gone. The tests write a small Garage scene around a target name, open it with the screen still
 * hidden, and in most cases start the routine by activating the screen. They then step frames and
 * watch the active scene, the slider and whether the screen object still exists.
 */
#include "menus/loading_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "menus_support.h"

namespace {

using menus_test::Get;
using menus_test::MakeWorld;
using menus_test::TempContent;

// A screen with a hidden loading screen whose loader goes to `target`.
std::string ScreenWithLoader(const std::string& target) {
  // The screen starts inactive, so loading begins when a test activates it and not with the scene.
  // The target is pasted into the JSON unescaped and must be a plain scene name.
  return R"([
    {"name": "Screen"},
    {"name": "Loading", "active": false, "rect": [0, 0, 1920, 1080],
     "components": [{"type": "LoadingScript", "loadingObj": "/Loading",
                     "loadingFiller": "/Loading/Bar", "sceneToLoad": ")" +
         target + R"("}],
     "children": [{"name": "Bar", "rect": [0, 0, 100, 10], "components": [{"type": "Slider"}]}]}])";
}

class LoadingScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.Build({"Garage", "Next"});
    content.Scene("Next", R"([{"name": "NextScreen"}])");
  }
  // SetUp leaves the world unset because Garage depends on the target, so this must run before
  // anything uses world or Loading().
  void Open(const std::string& target) {
    content.Scene("Garage", ScreenWithLoader(target));
    world = MakeWorld(content.path());
    ASSERT_TRUE(world->scenes().LoadNow("Garage"));
    world->RunFrame();
  }
  furrow::GameObject& Loading() { return menus_test::Object(*world, "/Loading"); }

  furrow::ScopedLogCapture log;
  TempContent content;
  std::unique_ptr<furrow::World> world;
};

TEST_F(LoadingScriptTest, WaitsOneSecondOfGameTimeBeforeItStartsTheLoad) {
  Open("Next");
  // At half speed, a wait counted in unscaled time would end after about 0.5 s of game time and
  // miss the lower bound of 1.0.
  furrow::Time::SetTimeScale(0.5f);
  const double shownAt = world->time().time;
  Loading().SetActive(true);
  // 0 stands for not switched yet. The cap of 500 frames turns a load that never comes into a
  // failure instead of an endless loop.
  double switchedAt = 0;
  for (int frame = 0; frame < 500 && switchedAt == 0; ++frame) {
    world->RunFrame();
    if (world->scenes().activeScene() == "Next") switchedAt = world->time().time;
  }
  ASSERT_GT(switchedAt, 0) << "the scene never changed";
  // The new scene is there the frame after the load begins; the wait counts game time.
  EXPECT_GE(switchedAt - shownAt, 1.0);
  EXPECT_LE(switchedAt - shownAt, 1.0 + 3 * 0.01);
  EXPECT_NE(world->Find("/NextScreen"), nullptr);
}

TEST_F(LoadingScriptTest, ShowsTheLoadAndRemovesItsLoadingScreenOnceDone) {
  Open("Next");
  // Kept across the load, so the loader itself has to remove it when the load is done.
  furrow::DontDestroyOnLoad(Loading());
  // These references turn false once their object is destroyed, so the screen and the bar can
  // still be asked about after their removal.
  furrow::Ref<furrow::GameObject> loading(&Loading());
  furrow::Ref<furrow::Slider> bar(&Get<furrow::Slider>(*world, "/Loading/Bar"));
  Loading().SetActive(true);
  float shown = 0;
  for (int frame = 0; frame < 200 && world->scenes().activeScene() == "Garage"; ++frame) {
    world->RunFrame();
    if (bar) shown = std::max(shown, bar->value());
  }
  ASSERT_EQ(world->scenes().activeScene(), "Next");
  EXPECT_GT(shown, 0.0f);
  EXPECT_FALSE(loading);
}

TEST_F(LoadingScriptTest, ShowsProgressFromNineTenthsAsAFullBar) {
  Open("Next");
  auto& loader = Get<LoadingScript>(*world, "/Loading");
  auto& bar = Get<furrow::Slider>(*world, "/Loading/Bar");
  // Below 0.9 the value passes through unchanged: 0.5 stays 0.5 and is not stretched to fill the
  // bar.
  for (auto [progress, shown] : {std::pair{0.0f, 0.0f},
                                 {0.5f, 0.5f},
                                 {0.89f, 0.89f},
                                 {0.9f, 1.0f},
                                 {0.95f, 1.0f},
                                 {1.0f, 1.0f}}) {
    loader.ShowProgress(progress);
    EXPECT_FLOAT_EQ(bar.value(), shown) << "progress " << progress;
  }
}

TEST_F(LoadingScriptTest, AShownAgainLoadingScreenDoesNotStartASecondLoad) {
  Open("Next");
  Loading().SetActive(true);
  // Half a second lies inside the one-second wait, so the screen is hidden before a load began.
  // The two seconds afterwards would be ample for a second routine to change the scene.
  world->RunFor(0.5);
  Loading().SetActive(false);
  Loading().SetActive(true);
  world->RunFor(2);
  // Hiding stopped the one routine; nothing restarts it.
  EXPECT_EQ(world->scenes().activeScene(), "Garage");
}

// A scene outside the build, or one in it whose file is broken, would never finish loading.
class UnloadableSceneTest : public LoadingScriptTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(UnloadableSceneTest, RemovesTheScreenAndStaysPut) {
  // Broken is in the build but names an unknown component type, while Nowhere is absent from the
  // list, so the two parameters fail for different reasons.
  content.Build({"Garage", "Next", "Broken"});
  content.Scene("Broken", R"([{"name": "X", "components": [{"type": "NoSuchComponent"}]}])");
  Open(GetParam());
  furrow::Ref<furrow::GameObject> loading(&Loading());
  Loading().SetActive(true);
  world->RunFor(1.2);
  EXPECT_EQ(world->scenes().activeScene(), "Garage");
  EXPECT_FALSE(loading);
  EXPECT_TRUE(log->ContainsError(std::string("scene '") + GetParam() + "' could not be loaded"));
}

// The parameter doubles as the test's name suffix, so new values must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, UnloadableSceneTest, ::testing::Values("Nowhere", "Broken"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
