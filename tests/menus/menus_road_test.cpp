/*
 * Runs the game's own scenes in a GameHost with a simulated ad network and checks which banners
 * and interstitials the menus bring up. A fresh host is built for each test, and simulated time
 * moves only when the test runs frames or seconds. Tests about ads first go through the splash,
 * then jump to a scene, press buttons by object path and read the outcome from the network's
 * records and visible banners. Those records cover the whole run, so a test that wants one press's
 * effect compares counts before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manger.h"
#include "analytics/fire_base_analytics_manager.h"
#include "app/game_host.h"
#include "app/publisher_ad_caps.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus_support.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/simulated_ad_network.h"
#include "progress/in_app_purchase.h"
#include "progress/preffs_manager.h"

namespace {

using menus_test::Get;
using menus_test::Shown;

// The game's own scenes with the simulated outside world, started from the splash.
class MenusRoadTest : public ::testing::Test {
 protected:
  MenusRoadTest() {
    // A static outlives the fixture, so a value left by an earlier test in the same process would
    // otherwise carry over.
    InAppPurchase::ID = 0;
    furrow::GameHostOptions options;
    options.contentDir = FURROW_CONTENT_DIR;
    host = std::make_unique<furrow::GameHost>(std::move(options));
  }
  furrow::World& world() { return host->world(); }
  // Through the splash into the main menu; the ads have loaded by then.
  void PastTheSplash() {
    // ASSERT macros need a void function, and a failure here leaves only this helper: the calling
    // test carries on.
    ASSERT_TRUE(host->LoadFirstScene());
    ASSERT_EQ(world().scenes().activeScene(), "Splash");
    world().RunFor(30.1);
    ASSERT_EQ(world().scenes().activeScene(), "MainMenu");
  }
  void Open(const std::string& scene) {
    ASSERT_TRUE(world().scenes().LoadNow(scene));
    world().RunFrames(2);
  }
  bool Click(const std::string& path) { return Get<furrow::Button>(world(), path).Click(); }
  // Counts "show" records, which are the game's calls; an ad that really came up has an "opened"
  // record instead.
  int Shows(furrow::AdFormat format) {
    int n = 0;
    for (const furrow::AdRecord& r : host->ads().Records())
      if (r.action == "show" && r.format == format) ++n;
    return n;
  }
  // Which banners are on screen: "small" at the top centre, "large" at the bottom.
  std::vector<std::string> Banners() {
    std::vector<std::string> out;
    // Comparing the whole list also proves that no second banner is visible.
    for (const furrow::VisibleBanner& b : host->ads().VisibleBanners())
      out.push_back(b.position == furrow::AdPosition::TopCenter ? "small" : "large");
    return out;
  }

  // Declared before host, so it is already capturing while the host is built and still there when
  // the host is destroyed.
  furrow::ScopedLogCapture log;
  std::unique_ptr<furrow::GameHost> host;
};

TEST_F(MenusRoadTest, TheSplashHoldsWhatLastsTheWholeRun) {
  ASSERT_TRUE(host->LoadFirstScene());
  // The splash scene sets a wait of four seconds.
  world().RunFor(3.8);
  EXPECT_EQ(world().scenes().activeScene(), "Splash");
  // 3.8 + 0.3 = 4.1 seconds, so the two checks stand just before and just after the end of the
  // wait.
  world().RunFor(0.3);
  EXPECT_EQ(world().scenes().activeScene(), "MainMenu");
  EXPECT_TRUE(AdsManger::Instance);
  EXPECT_TRUE(PreffsManager::instance);
  EXPECT_TRUE(FireBaseAnalyticsManager::instance);
  // A second copy of the first scene would not duplicate them.
  Open("Inappurchase");
  EXPECT_TRUE(AdsManger::Instance);
  EXPECT_TRUE(PreffsManager::instance);
}

// The window's ad console: tapping a level every five seconds brings no interstitial in the
// first two minutes and then at most one in three; the game's calls are the same, only fewer
// fill.
TEST_F(MenusRoadTest, WithThePublishersCapsInterstitialsComeAtMostOnceInThreeMinutes) {
  // Applied before the first scene loads, so the caps already hold for the ads the splash asks
  // for.
  furrow::ApplyPublisherAdCaps(host->ads());
  PastTheSplash();
  world().prefs().SetInt("OnBoarding", 1);
  // Starts at about 30 seconds and spends a little over 5 on each turn, which makes roughly ninety
  // taps.
  while (world().time().time < 500) {
    Open("LevelSelection");
    ASSERT_TRUE(Click("/Canvas/LevelList/Content/CottonMode/Level01"));
    world().RunFor(5);
  }
  std::vector<double> opened;
  for (const furrow::AdRecord& r : host->ads().Records())
    if (r.action == "opened" && r.format == furrow::AdFormat::Interstitial)
      opened.push_back(r.time);
  // With fewer than two openings the gap check below would compare nothing and pass.
  ASSERT_GE(opened.size(), 2u);
  EXPECT_GE(opened.front(), 120);
  // Openings at 130 and 310 seconds would pass, being 180 apart; 130 and 309 would not.
  for (std::size_t i = 1; i < opened.size(); ++i) EXPECT_GE(opened[i] - opened[i - 1], 180);
}

TEST_F(MenusRoadTest, ALevelButtonShowsAnInterstitialAndBackShowsNone) {
  PastTheSplash();
  world().prefs().SetInt("OnBoarding", 1);
  struct Case {
    std::string button;
    int interstitials;
  };
  for (const Case& c :
       {Case{"/Canvas/BackButton", 0}, Case{"/Canvas/LevelList/Content/CottonMode/Level01", 1}}) {
    Open("LevelSelection");
    EXPECT_EQ(Banners(), std::vector<std::string>{"small"}) << c.button;
    // Shows from the splash and from the earlier case are still in the records, so only the
    // difference counts.
    const int before = Shows(furrow::AdFormat::Interstitial);
    ASSERT_TRUE(Click(c.button)) << c.button;
    world().RunFrames(2);
    EXPECT_EQ(Shows(furrow::AdFormat::Interstitial) - before, c.interstitials) << c.button;
    EXPECT_EQ(Banners(), std::vector<std::string>{"large"}) << c.button;
    // An interstitial left open would reach into the next case.
    host->ads().Close();
  }
}

TEST_F(MenusRoadTest, SelectingAVehicleSwapsTheBannersAndOpensTheLevelSelection) {
  PastTheSplash();
  Open("Inappurchase");
  EXPECT_EQ(Banners(), std::vector<std::string>{"small"});
  ASSERT_TRUE(Click("/Canvas/SelectButtons/SelectButton"));
  world().RunFrames(2);
  EXPECT_EQ(Banners(), std::vector<std::string>{"large"});
  // The banners swap within two frames of the click, while the scene change comes later and is
  // given 1.1 seconds.
  world().RunFor(1.1);
  EXPECT_EQ(world().scenes().activeScene(), "LevelSelection");
  world().RunFrames(2);
  EXPECT_EQ(Banners(), std::vector<std::string>{"small"});
}

TEST_F(MenusRoadTest, TheFiveHundredCoinVideoClosesTheRefusalAndOpensTheCoinsWonPanel) {
  PastTheSplash();
  Open("Inappurchase");
  ASSERT_TRUE(Click("/Canvas/NextButton"));
  ASSERT_TRUE(Click("/Canvas/BuyButton"));
  ASSERT_TRUE(Shown(world(), "/Canvas/NotEnoughCoinsPanel"));
  ASSERT_TRUE(Click("/Canvas/NotEnoughCoinsPanel/WatchVideoButton"));
  // Time for the simulated video to play out and pay its reward.
  world().RunFor(3);
  EXPECT_FALSE(Shown(world(), "/Canvas/NotEnoughCoinsPanel"));
  EXPECT_TRUE(Shown(world(), "/Canvas/CoinsWonPanel"));
  // Exactly 500 also shows that the refused purchase took nothing. The stored total and the text
  // on screen are checked apart, since either could lag behind the other.
  EXPECT_EQ(world().prefs().GetInt("TotalCoins"), 500);
  EXPECT_EQ(Get<furrow::Text>(world(), "/Canvas/Coins/CoinsText").text, "500");
  ASSERT_TRUE(Click("/Canvas/CoinsWonPanel/OkButton"));
  EXPECT_FALSE(Shown(world(), "/Canvas/CoinsWonPanel"));
}

}  // namespace
