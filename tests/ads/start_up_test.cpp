/*
 * Checks what the manager does from its creation to its first shows: which units test mode swaps,
 * the exact order of the start-up requests, how a refused request is contained, and how starting
 * offline puts initialisation off until a later call. It also covers a second manager arriving
 * with a reloaded scene, the settings the first scene carries, and a button bound to a query.
 * Expected start-up calls come from the fixture's InitializeCalls. Tests that loop over cases
 * destroy their manager at the end of a pass, because a live one would make the next be destroyed
 * at creation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_manager_fixture.h"
#include "engine/ui/button.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/banner_view.h"

namespace ads_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

// Every value is different, so a unit that ends up in the wrong field is noticed. The text is
// spliced into the component's JSON object, so it has no braces, and no trailing comma because the
// test appends one more field.
constexpr const char* kOwnUnits = R"(
  "appID": "my-app", "bannerID": "my-banner", "Large_bannerID": "my-large",
  "rewardedID": "my-rewarded", "interstitialID": "my-inter",
  "interstitialID_ECPM": "my-ecpm", "rewardedInterstitialId": "my-rewarded-inter",
  "AppopenID": "my-app-open", "interstitialIDList": ["my-list-0", "my-list-1"])";

TEST_F(AdsManagerTest, TestModeReplacesExactlyTheListedUnits) {
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode ? "test mode" : "account units");
    AdsManger& manager =
        Start(kOwnUnits + std::string(R"(, "enableTestMode": )") + (testMode ? "true" : "false"));
    // Picks the unit expected in this mode. The appID and AppopenID rows below do without it,
    // since test mode leaves those two alone.
    auto test = [&](const char* testUnit, const char* own) { return testMode ? testUnit : own; };
    namespace units = furrow::ad_units;
    const std::vector<std::pair<std::string, std::string>> fields{
        {manager.appID, "my-app"},
        {manager.AppopenID, "my-app-open"},
        {manager.bannerID, test(units::kTestBanner, "my-banner")},
        {manager.Large_bannerID, test(units::kTestBanner, "my-large")},
        {manager.interstitialID, test(units::kTestInterstitial, "my-inter")},
        {manager.interstitialID_ECPM, test(units::kTestInterstitial, "my-ecpm")},
        {*manager.interstitialIDList[0], test(units::kTestInterstitial, "my-list-0")},
        {*manager.interstitialIDList[1], test(units::kTestInterstitial, "my-list-1")},
        {manager.rewardedID, test(units::kTestRewarded, "my-rewarded")},
        {manager.rewardedInterstitialId,
         test(units::kTestRewardedInterstitial, "my-rewarded-inter")},
    };
    for (const auto& [actual, expected] : fields) EXPECT_EQ(actual, expected);
    EXPECT_TRUE(log->Contains(testMode ? "enableTestMode: true" : "enableTestMode: false"));
    // The app-open ad keeps its unit in test mode.
    EXPECT_THAT(TakeCalls("app-open"), Contains("load app-open my-app-open"));
    furrow::Destroy(manager.gameObject());
  }
}

TEST_F(AdsManagerTest, StartOnlineRequestsEveryAdOnceInOrderWithoutTheHighPriceInterstitial) {
  AdsManger& manager = Start();
  EXPECT_TRUE(manager.isAdInitialized);
  EXPECT_FALSE(manager.reqRewardedAdVideo);  // its load has started
  // Compares the whole sequence, so a repeated, missing or reordered request fails, as would one
  // for the high-price unit.
  EXPECT_THAT(TakeCalls(), ElementsAreArray(InitializeCalls()));
  EXPECT_EQ(device->sleepTimeout(), furrow::SleepTimeout::NeverSleep);
  // Gives the banners time to load; checked at once, they could be invisible merely for not having
  // arrived.
  world.RunFor(1);
  EXPECT_THAT(network->VisibleBanners(), IsEmpty());  // loaded, and hidden until shown
}

TEST_F(AdsManagerTest, AFailingRequestIsLoggedAndTheNextRequestStillRuns) {
  struct Case {
    const char* unit;
    furrow::AdCall call;
    bool logged;  // the ordinary interstitial drops its failures without a line
  };
  // Create and Load are refused separately because the requests make them as two calls, and a
  // throw from either must be contained.
  const Case cases[] = {
      {"furrow-large-banner-001", furrow::AdCall::Create, true},
      {"furrow-large-banner-001", furrow::AdCall::Load, true},
      {kEntry0, furrow::AdCall::Create, false},
      {kEntry0, furrow::AdCall::Load, false},
      {"furrow-rewarded-001", furrow::AdCall::Load, true},
      {"furrow-rewarded-interstitial-001", furrow::AdCall::Create, true},
      {"furrow-app-open-001", furrow::AdCall::Load, true},
  };
  for (const Case& c : cases) {
    const std::string message =
        std::string("refused: ") + c.unit + " " + std::string(furrow::AdCallName(c.call));
    SCOPED_TRACE(message);
    furrow::AdUnitScript script;
    // The message names the unit and the call, so a line logged for an earlier row cannot satisfy
    // this one.
    script.throwOn[c.call] = message;
    network->SetScript(c.unit, script);
    AdsManger& manager = Start();
    EXPECT_EQ(log->ContainsError(message), c.logged);
    // The app-open ad is requested last, so its create call shows that the requests after the
    // refused one still ran. Create is checked and not load, because the last row refuses that
    // very load.
    EXPECT_THAT(TakeCalls(), Contains("create app-open furrow-app-open-001"));
    // Converted to a string so that the text is compared and not the pointers.
    if (c.unit == std::string("furrow-rewarded-001")) {
      EXPECT_TRUE(manager.reqRewardedAdVideo);  // the flag was to drop after the load
    }
    // Lifts the refusal, so the next row meets only its own.
    network->SetScript(c.unit, furrow::AdUnitScript{});
    furrow::Destroy(manager.gameObject());
  }
}

TEST_F(AdsManagerTest, OfflineStartInitialisesNothingAndTheFirstShowOnlyInitialises) {
  Offline();
  AdsManger& manager = Start();
  EXPECT_FALSE(manager.isAdInitialized);
  EXPECT_THAT(TakeCalls(), IsEmpty());

  // Offline shows end silently.
  log->Clear();
  // None of these may initialise either: the show made once online still has to find that work
  // undone.
  manager.Small_Banner_Show_Center_Top();
  manager.Large_Banner_Show_Right_Bottom();
  manager.ShowInterstitial();
  manager.UserChoseToWatchAd();
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_TRUE(log->Lines().empty());

  Online();
  // This call is used up by initialising. The requested banner is not remembered, so it is still
  // hidden a second later, when it has had time to load.
  manager.Small_Banner_Show_Center_Top();
  EXPECT_TRUE(manager.isAdInitialized);
  EXPECT_THAT(TakeCalls(), ElementsAreArray(InitializeCalls()));
  world.RunFor(1);
  EXPECT_THAT(network->VisibleBanners(), IsEmpty());

  // The next menu's show finds it initialised.
  manager.Small_Banner_Show_Center_Top();
  EXPECT_THAT(TakeCalls(), ElementsAreArray({"show banner furrow-banner-001"}));
  ASSERT_EQ(network->VisibleBanners().size(), 1u);
  // Three banner views share this unit, so the recorded call alone cannot tell which was shown;
  // the position can.
  EXPECT_EQ(network->VisibleBanners()[0].position, furrow::AdPosition::TopCenter);
}

TEST_F(AdsManagerTest, AHideWhileNotInitialisedInitialisesEvenOfflineAndHidesNothingMore) {
  Offline();
  AdsManger& manager = Start();
  // Unlike the shows in the previous test, a hide does not look at the connection before it
  // initialises.
  manager.Large_Banner_Hide_Right_Bottom();
  EXPECT_TRUE(manager.isAdInitialized);
  // Only the hides that each banner request makes of its new view.
  EXPECT_THAT(TakeCalls(), ElementsAreArray(InitializeCalls()));
  // Now that the manager is initialised, the same call reaches the banner and adds a single hide.
  manager.Large_Banner_Hide_Right_Bottom();
  EXPECT_THAT(TakeCalls(), ElementsAreArray({"hide banner furrow-large-banner-001"}));
}

TEST_F(AdsManagerTest, ASecondManagerIsDestroyedAtCreationAndTheFirstKeepsItsAds) {
  // Uses the real first scene and not Start, because loading that scene again is what brings the
  // second manager.
  ASSERT_TRUE(world.scenes().LoadNow("Splash"));
  ASSERT_TRUE(AdsManger::Instance);
  AdsManger& first = *AdsManger::Instance;
  world.RunFor(1);
  first.Large_Banner_Show_Right_Bottom();
  // A visible banner and a pending reward give the first manager state that would be lost if the
  // copy took its place.
  first.rewardedVideo = Rewards::_500Gems;
  // Kept to compare identity later: a banner or ad created afresh for the same unit would be a
  // different object.
  auto largeBanner = first.Large_Banner_View_Right_Bottom;
  auto rewarded = first.rewardedAd;
  TakeCalls();

  // The first scene loaded again brings its own manager object.
  world.scenes().Load("Splash");
  // Gives the requested load, and the removal of the copy, frames to happen in.
  world.RunFrames(3);

  EXPECT_EQ(AdsManger::Instance.Get(), &first);
  std::vector<AdsManger*> managers;
  // Looks only at root objects, which is where the scene puts the manager.
  for (furrow::GameObject* root : world.roots())
    if (auto* manager = root->GetComponent<AdsManger>()) managers.push_back(manager);
  EXPECT_EQ(managers, std::vector<AdsManger*>{&first});
  EXPECT_THAT(TakeCalls(), IsEmpty());  // the copy started nothing
  EXPECT_EQ(first.rewardedVideo, Rewards::_500Gems);
  EXPECT_EQ(first.Large_Banner_View_Right_Bottom, largeBanner);
  EXPECT_EQ(first.rewardedAd, rewarded);
  EXPECT_EQ(network->VisibleBanners().size(), 1u);
}

TEST_F(AdsManagerTest, TheFirstSceneCarriesTheManagerWithTheAccountsListedInterstitials) {
  ASSERT_TRUE(world.scenes().LoadFileNow(std::string(FURROW_CONTENT_DIR) + "/scenes/Splash.json"));
  ASSERT_TRUE(AdsManger::Instance);
  AdsManger& manager = *AdsManger::Instance;
  EXPECT_FALSE(manager.enableTestMode);
  // Entries are optional because a scene may leave one unset. The list is read before the first
  // frame, so these are the values as the scene gives them.
  EXPECT_EQ(manager.interstitialIDList,
            (std::vector<std::optional<std::string>>{furrow::ad_units::kInterstitialList0,
                                                     furrow::ad_units::kInterstitialList1}));
  world.RunFrame();
  // Only the first entry is expected now; the second is requested when the first fails to load.
  EXPECT_THAT(TakeCalls("interstitial"),
              Contains(std::string("load interstitial ") + furrow::ad_units::kInterstitialList0));
}

}  // namespace
}  // namespace ads_test

namespace ads_test {

// The connection test is a const query, but buttons and animation events may still bind to it.
TEST_F(AdsManagerTest, AButtonMayBindTheConnectionTest) {
  // Both objects are loaded from one list, so the button's target path has the manager to refer
  // to.
  LoadObjects(R"([{"name": "AdsManager", "components": [{"type": "AdsManger", )" +
              std::string(kList) + R"(}]},
      {"name": "Check", "components": [{"type": "Button", "onClick": [
        {"target": "/AdsManager", "component": "AdsManger", "method": "IsInternetConnection"}]}]}])");
  world.RunFrame();
  // Drops the start-up lines, so whatever the log holds afterwards comes from the click.
  log->Clear();
  world.Find("/Check")->GetComponent<furrow::Button>()->Click();
  EXPECT_TRUE(log->Lines().empty());
}

}  // namespace ads_test
