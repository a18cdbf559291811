/*
 * Drives the manager's app-open ad against the simulated network: load, show, dismissal and
 * reload, then a show that fails, a load that fails and a show call that throws. Failures are
 * scripted before Start, because the manager requests the ad in its first frame. Running the world
 * lets the network answer, and TakeCalls then gives the calls made since the previous take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_manager_fixture.h"
#include "platform/ads/app_open_ad.h"

namespace ads_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kUnit = "furrow-app-open-001";

// One step through the app-open ad's states: optionally ask for a show, run, and see the
// ad's fields and the app-open calls made meanwhile.
struct Step {
  const char* state;  // the state reached
  bool show;
  double runFor;
  bool adSet;
  bool showing;
  std::vector<std::string> calls;
};

TEST_F(AdsManagerTest, TheAppOpenAdMovesThroughItsStatesAndTheSecondOkShowsTheReloadedAd) {
  const std::string create = std::string("create app-open ") + kUnit;
  const std::string load = std::string("load app-open ") + kUnit;
  const std::string show = std::string("show app-open ") + kUnit;
  // The rows run on from one another. The ad is still unset after 0.2 + 0.1 s and set 0.4 s later,
  // so the answer to the load has to fall in that last stretch.
  const Step steps[] = {
      {"loading", false, 0.2, false, false, {create, load}},
      {"loading: OK does nothing", true, 0.1, false, false, {}},
      {"ready", false, 0.4, true, false, {}},
      {"on screen", true, 0.1, true, true, {show}},
      {"on screen: OK cannot show a second", true, 0.1, true, true, {}},
      {"dismissed: loading again", false, 2.0, false, false, {create, load}},
      {"ready again", false, 0.6, true, false, {}},
      {"on screen again", true, 0.1, true, true, {show}},
  };
  AdsManger& manager = Start();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.state);
    // Asked for before the run, so the row's fields describe the ad once it has had runFor seconds
    // to react.
    if (s.show) manager.ShowAdIfAvailable();
    world.RunFor(s.runFor);
    EXPECT_EQ(manager.ad != nullptr, s.adSet);
    EXPECT_EQ(manager.isShowingAd, s.showing);
    EXPECT_THAT(TakeCalls("app-open"), ElementsAreArray(s.calls));
  }
  ASSERT_NE(manager.ad, nullptr);
  EXPECT_EQ(manager.ad->orientation(), furrow::ScreenOrientation::LandscapeLeft);
  for (const char* line : {"Displayed app open ad", "Recorded ad impression", "Closed app open ad"})
    EXPECT_TRUE(log->Contains(line)) << line;
}

TEST_F(AdsManagerTest, AFailureToPresentDropsTheAdAndLoadsAnotherAtOnce) {
  furrow::AdUnitScript broken;
  broken.showFailure = "no window";
  network->SetScript(kUnit, broken);
  AdsManger& manager = Start();
  world.RunFor(1);
  // Discards the start-up calls, which would otherwise precede the show and the reload in the list
  // below.
  TakeCalls();
  manager.ShowAddOpenAdd();
  // One frame covers both the failure and the new request; the ad is null afterwards because the
  // replacement is still loading.
  world.RunFrame();
  EXPECT_TRUE(log->ContainsError("Failed to present the ad (reason: no window)"));
  EXPECT_EQ(manager.ad, nullptr);
  EXPECT_FALSE(manager.isShowingAd);
  EXPECT_THAT(TakeCalls("app-open"), ElementsAreArray({std::string("show app-open ") + kUnit,
                                                       std::string("create app-open ") + kUnit,
                                                       std::string("load app-open ") + kUnit}));
}

TEST_F(AdsManagerTest, AFailedAppOpenLoadIsLoggedAndNotRetried) {
  Fill(kUnit, false);
  AdsManger& manager = Start();
  world.RunFor(3);
  EXPECT_TRUE(log->Contains("Failed to load the ad. (reason: No fill.)"));
  EXPECT_FALSE(log->ContainsError("Failed to load the ad.")) << "no fill is no fault";
  // Emptied here so that the last check also catches a new load, not just a show.
  TakeCalls();
  manager.ShowAdIfAvailable();
  world.RunFor(1);
  EXPECT_THAT(TakeCalls("app-open"), IsEmpty());
}

TEST_F(AdsManagerTest, TheAppOpenShowIsNotGuarded) {
  furrow::AdUnitScript refuse;
  // Unlike showFailure, which is reported back after the call, throwOn makes the Show call itself
  // throw.
  refuse.throwOn[furrow::AdCall::Show] = "show refused";
  network->SetScript(kUnit, refuse);
  AdsManger& manager = Start();
  world.RunFor(1);
  EXPECT_THROW(manager.ShowAdIfAvailable(), furrow::AdSdkError);
}

}  // namespace
}  // namespace ads_test
