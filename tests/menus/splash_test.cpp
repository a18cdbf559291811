/*
 * Plays a splash scene from temporary content and checks when it gives way to the main menu. Each
 * test writes both scenes, builds a world on them, loads Splash, runs frames and then reads the
 * active scene. The parameterised test looks just before and just after the expected moment, at
 * normal and slowed game time. The other test covers a wait of zero.
 */
#include "menus/splash.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "menus_support.h"

namespace {

using menus_test::MakeWorld;
using menus_test::TempContent;

struct SplashCase {
  // Spliced as raw JSON straight after the fillSlider value, so a non-empty text must begin with a
  // comma.
  std::string waitTimeField;  // the scene's text for the field, empty to keep the initial value
  double timeScale;
  // Game-time wait divided by timeScale: a wait of 2 at scale 0.5 takes 2 / 0.5 = 4 real seconds.
  double fillSeconds;  // real seconds until the main menu loads
};

class SplashTiming : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashTiming, OpensTheMainMenuOnceTheBarIsFullInGameTime) {
  const SplashCase& c = GetParam();
  TempContent content;
  content.Build({"Splash", "MainMenu"});
  content.Scene("Splash", R"([
    {"name": "Bar", "rect": [0, 0, 100, 10], "components": [{"type": "Slider"}]},
    {"name": "Splash", "components": [{"type": "Splash", "fillSlider": "/Bar")" +
                              c.waitTimeField + "}]}]");
  content.Scene("MainMenu", R"([{"name": "Menu"}])");
  auto world = MakeWorld(content.path());
  ASSERT_TRUE(world->scenes().LoadNow("Splash"));
  furrow::Time::SetTimeScale(static_cast<float>(c.timeScale));

  // Two frames of slack: one for float sums, one for the switch at the next frame's start.
  world->RunFor(c.fillSeconds - 0.1);
  EXPECT_EQ(world->scenes().activeScene(), "Splash");
  // The bar exists only in the Splash scene, so it has to be read before the switch.
  EXPECT_LT(menus_test::Get<furrow::Slider>(*world, "/Bar").value(), 1.0f);
  // Ends 0.04 s past fillSeconds, for example at 4.04 s in the slowed case.
  world->RunFor(0.1 + 0.04);
  EXPECT_EQ(world->scenes().activeScene(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(WaitTimes, SplashTiming,
                         ::testing::Values(SplashCase{"", 1, 30},
                                           SplashCase{R"(, "waitTime": 2)", 1, 2},
                                           // Slowed game time fills it slower.
                                           SplashCase{R"(, "waitTime": 2)", 0.5, 4}),
                         [](const auto& info) {
                           const SplashCase& c = info.param;
                           // Test names must be unique within the suite; the suffix separates the
                           // two cases that share a wait of 2.
                           return furrow::testing_support::CaseName(
                               (c.waitTimeField.empty() ? "initial wait" : "wait 2") +
                               std::string(c.timeScale < 1 ? " slowed" : ""));
                         });

TEST(Splash, ZeroWaitOpensTheMainMenuAtOnceInsteadOfStalling) {
  TempContent content;
  content.Build({"Splash", "MainMenu"});
  content.Scene("Splash", R"([
    {"name": "Bar", "rect": [0, 0, 100, 10], "components": [{"type": "Slider"}]},
    {"name": "Splash", "components": [{"type": "Splash", "fillSlider": "/Bar", "waitTime": 0}]}])");
  content.Scene("MainMenu", R"([{"name": "Menu"}])");
  auto world = MakeWorld(content.path());
  ASSERT_TRUE(world->scenes().LoadNow("Splash"));
  world->RunFrames(2);
  EXPECT_EQ(world->scenes().activeScene(), "MainMenu");
}

}  // namespace
