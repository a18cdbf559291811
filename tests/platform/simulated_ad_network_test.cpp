/*
 * Tests the ad formats against a simulated network whose clock moves only when it is pumped, with
 * a time counted from its start and not a step. Calls such as Load and Show take effect at once or
 * queue events; a pump raises the events that are due on the network's own thread and returns when
 * their handlers are done, so a test may then read what they wrote. The fixture installs a fresh
 * network for each test. Two tests let a World pump the network from its frames instead, and two
 * exercise the handler list on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/app_open_ad.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/rewarded_interstitial_ad.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;

// Handlers run on the network thread; the tests read after the pump returns.
class Events {
 public:
  void Add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  // Hands over the events and empties the list in one locked step, so each check sees just what
  // arrived since the one before.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> events_;
};

TEST_F(AdsTest, LoadFillsAfterItsUnitsLatencyAndFailsWithTheScriptedMessage) {
  // This unit gets a latency of 1 s, while the other one keeps the default of 0.5 s. That lets the
  // two results arrive in different pumps.
  AdUnitScript failing = Script(1.0);
  failing.fill = false;
  failing.failMessage = "Request Error: No ad to show.";
  network->SetScript("slow-empty", failing);
  Events events;
  auto filled = InterstitialAd::Create(ad_units::kTestInterstitial);
  auto empty = InterstitialAd::Create("slow-empty");
  filled->onAdLoaded.Add([&] { events.Add("filled loaded"); });
  empty->onAdFailedToLoad.Add([&](const AdError& e) { events.Add("empty failed: " + e.message); });
  filled->Load({});
  empty->Load({});

  network->Pump(0.49);
  EXPECT_TRUE(events.Take().empty());
  EXPECT_FALSE(filled->IsLoaded());
  // An event due at exactly the pumped time is raised: 0.49 was too early, 0.5 is enough.
  network->Pump(0.5);
  EXPECT_THAT(events.Take(), ElementsAre("filled loaded"));
  EXPECT_TRUE(filled->IsLoaded());
  network->Pump(1.0);
  EXPECT_THAT(events.Take(), ElementsAre("empty failed: Request Error: No ad to show."));
  EXPECT_FALSE(empty->IsLoaded());
}

TEST_F(AdsTest, LatencyCountsFromTheLastPump) {
  // Moves the clock to 10 before the load, which is then due at 10 + 0.5 = 10.5. A latency counted
  // from zero would have filled the ad by 10.4.
  network->Pump(10.0);
  auto ad = RewardedAd::Create(ad_units::kTestRewarded);
  ad->Load({});
  network->Pump(10.4);
  EXPECT_FALSE(ad->IsLoaded());
  network->Pump(10.5);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsTest, ScriptedExceptionsAreThrownByTheCallAndLeaveNoRecord) {
  struct Case {
    AdCall call;
    std::string message;
  };
  for (const Case& c : {Case{AdCall::Create, "create refused"}, Case{AdCall::Load, "load refused"},
                        Case{AdCall::Show, "show refused"}, Case{AdCall::Hide, "hide refused"},
                        Case{AdCall::Destroy, "destroy refused"}}) {
    SCOPED_TRACE(std::string(AdCallName(c.call)));
    AdUnitScript script;
    // One call in the chain below is made to throw. Those before it succeed and leave records,
    // those after it are never reached, and ADD_FAILURE catches a chain that runs through to the
    // end.
    script.throwOn[c.call] = c.message;
    network->SetScript("throwing", script);
    network->ClearRecords();
    try {
      auto view = BannerView::Create("throwing", kStandardBanner, AdPosition::TopCenter);
      view->Load({});
      view->Show();
      view->Hide();
      view->Destroy();
      ADD_FAILURE() << "nothing thrown";
    } catch (const AdSdkError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // The refused call must be missing from the history; the calls that came before it may be
    // there.
    for (const AdRecord& record : network->Records()) EXPECT_NE(record.action, AdCallName(c.call));
  }
}

TEST_F(AdsTest, WithoutAnInstalledNetworkEveryCallThrows) {
  AdNetwork::SetCurrent(nullptr);
  EXPECT_THROW(BannerView::Create(ad_units::kBanner, kStandardBanner, AdPosition::TopLeft),
               AdSdkError);
  EXPECT_THROW(AdsSdk::Initialize(nullptr), AdSdkError);
  EXPECT_THROW(RewardedInterstitialAd::Load(ad_units::kRewardedInterstitial, {}, nullptr),
               AdSdkError);
}

TEST_F(AdsTest, AnAdOutlivingItsNetworkThrowsInsteadOfCallingIt) {
  auto ad = InterstitialAd::Create(ad_units::kInterstitial);
  AdNetwork::SetCurrent(nullptr);
  network->Shutdown();
  // Gives up the test's own reference after the current one was cleared, so the ad is left with a
  // network that is gone. The load must then throw.
  network.reset();
  EXPECT_THROW(ad->Load({}), AdSdkError);
  // TearDown() calls Shutdown() through this pointer, so it must not be left null.
  network = std::make_shared<SimulatedAdNetwork>();
}

TEST_F(AdsTest, EventsAreRaisedOnTheNetworkThread) {
  // Both flags are atomic because the callback writes them on the network thread while the test
  // reads them on its own.
  std::atomic<bool> onNetworkThread = false;
  std::atomic<bool> initialised = false;
  network->SetInitLatency(1.0);
  AdsSdk::Initialize([&](const AdInitStatus& status) {
    onNetworkThread = std::this_thread::get_id() == network->threadId();
    initialised = status.ready;
  });
  network->Pump(0.9);
  EXPECT_FALSE(network->initialized());
  EXPECT_FALSE(initialised);
  network->Pump(1.0);
  EXPECT_TRUE(network->initialized());
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(onNetworkThread);
  EXPECT_NE(network->threadId(), std::this_thread::get_id());
}

TEST_F(AdsTest, HandlersMayCallTheSdkAndImmediateEventsLandInTheSamePump) {
  network->SetDefaultScript(Script(0.0));
  Events events;
  // Declared outside the handler so that the second ad outlives the call that creates it and is
  // still there when its own event is raised.
  std::shared_ptr<InterstitialAd> second;
  auto first = InterstitialAd::Create("first");
  first->onAdLoaded.Add([&] {
    events.Add("first loaded");
    second = InterstitialAd::Create("second");
    second->onAdLoaded.Add([&] { events.Add("second loaded"); });
    // Made on the network thread in the middle of a pump. With no latency the load is due at once,
    // and the running pump has to pick it up although its time does not move on.
    second->Load({});
  });
  first->Load({});
  network->Pump(0.0);
  EXPECT_THAT(events.Take(), ElementsAre("first loaded", "second loaded"));
}

TEST_F(AdsTest, APumpFromAHandlerIsRefusedInsteadOfWaitingForever) {
  ScopedLogCapture log;
  auto ad = InterstitialAd::Create(ad_units::kTestInterstitial);
  // A pump waits for the network thread, and this handler runs on that thread, so it would wait
  // for itself. The call is refused with an error in the log, and the clock stays at 0.5 instead
  // of going to 10.
  ad->onAdLoaded.Add([&] { network->Pump(10.0); });
  ad->Load({});
  network->Pump(0.5);
  EXPECT_TRUE(log->ContainsError("pump from an event handler"));
  EXPECT_DOUBLE_EQ(network->now(), 0.5);
}

TEST_F(AdsTest, AFailingHandlerIsLoggedAndLaterEventsStillArrive) {
  ScopedLogCapture log;
  auto ad = InterstitialAd::Create(ad_units::kTestInterstitial);
  bool reached = false;
  // The exception must not end the network thread: the ad still counts as loaded, and the opening
  // event of the later show has to arrive.
  ad->onAdLoaded.Add([] { throw std::runtime_error("handler broke"); });
  ad->Load({});
  network->Pump(0.5);
  EXPECT_TRUE(log->ContainsError("handler broke"));
  ad->onAdOpening.Add([&] { reached = true; });
  ad->Show();
  network->Pump(0.6);
  EXPECT_TRUE(reached);
}

TEST_F(AdsTest, HistoryListsCallsAndEventsInOrder) {
  AdsSdk::Initialize(nullptr);
  auto view = BannerView::Create(ad_units::kTestBanner, kMediumRectangle, AdPosition::BottomLeft);
  view->Load({});
  // Calls enter the history when they are made, events when they are raised. That is why this hide
  // comes before "initialized" and "loaded", which both wait for the pump at 0.5.
  view->Hide();
  network->Pump(0.5);
  view->Show();
  view->Destroy();
  EXPECT_THAT(network->History(),
              ElementsAre("initialize", "create banner furrow-test-banner",
                          "load banner furrow-test-banner", "hide banner furrow-test-banner",
                          "initialized", "loaded banner furrow-test-banner",
                          "show banner furrow-test-banner", "destroy banner furrow-test-banner"));
  EXPECT_DOUBLE_EQ(network->Records().back().time, 0.5);
}

TEST_F(AdsTest, AHiddenBannerStaysHiddenWhenItsAdArrives) {
  auto view = BannerView::Create(ad_units::kBanner, kStandardBanner, AdPosition::TopCenter);
  view->Load({});
  // Hiding while the load is still under way is remembered, so the ad arrives without appearing.
  view->Hide();
  network->Pump(1.0);
  EXPECT_TRUE(view->IsLoaded());
  EXPECT_FALSE(view->IsVisible());
  EXPECT_TRUE(network->VisibleBanners().empty());
  view->Show();
  EXPECT_TRUE(view->IsVisible());
  ASSERT_EQ(network->VisibleBanners().size(), 1u);
  // Centred on a screen 960 wide, a banner of 320 starts at (960 - 320) / 2 = 320.
  EXPECT_EQ(network->VisibleBanners()[0].rect, (AdRect{320, 0, 320, 50}));
}

TEST_F(AdsTest, AShownBannerShowsOnceLoadedAndNotAfterDestroy) {
  auto view = BannerView::Create(ad_units::kBanner, kStandardBanner, AdPosition::TopCenter);
  view->Load({});
  // Showing before the ad has arrived is allowed: nothing is visible yet, and the banner appears
  // with the pump that completes the load.
  view->Show();
  EXPECT_FALSE(view->IsVisible());
  network->Pump(0.5);
  EXPECT_TRUE(view->IsVisible());
  view->Destroy();
  // Showing a destroyed banner neither throws nor brings it back.
  view->Show();
  EXPECT_FALSE(view->IsVisible());
  EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(AdsTest, ADestroyedBannerRaisesNoLaterLoadEvent) {
  auto view = BannerView::Create(ad_units::kBanner, kStandardBanner, AdPosition::TopCenter);
  bool loaded = false;
  view->onAdLoaded.Add([&] { loaded = true; });
  view->Load({});
  // The load is already queued for 0.5 s; destroying the banner has to cancel its event, not just
  // hide the result.
  view->Destroy();
  network->Pump(1.0);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(view->IsLoaded());
}

TEST_F(AdsTest, BannersAreLaidOutByTheirAnchor) {
  struct Case {
    AdSize size;
    AdPosition position;
    AdRect rect;
  };
  network->SetScreenSize(960, 540);
  // Right and bottom anchors subtract the ad's size from the screen, so BottomRight gives 960 -
  // 300 = 660 and 540 - 250 = 290. Centring halves what is left over: 330 and 145.
  for (const Case& c : {Case{kStandardBanner, AdPosition::TopCenter, {320, 0, 320, 50}},
                        Case{kStandardBanner, AdPosition::TopLeft, {0, 0, 320, 50}},
                        Case{kMediumRectangle, AdPosition::BottomLeft, {0, 290, 300, 250}},
                        Case{kMediumRectangle, AdPosition::BottomRight, {660, 290, 300, 250}},
                        Case{kStandardBanner, AdPosition::BottomCenter, {320, 490, 320, 50}},
                        Case{kMediumRectangle, AdPosition::Center, {330, 145, 300, 250}}}) {
    EXPECT_EQ(BannerView::Layout(c.size, c.position, 960, 540), c.rect);
  }
}

TEST_F(AdsTest, AFullScreenAdIsOnScreenFromItsShowAndClosesAfterTwoSeconds) {
  Events events;
  auto ad = InterstitialAd::Create(ad_units::kTestInterstitial);
  ad->onAdOpening.Add([&] { events.Add("opening"); });
  ad->onAdClosed.Add([&] { events.Add("closed"); });
  ad->Load({});
  network->Pump(0.5);
  ad->Show();
  // Show uses up the loaded ad and takes the screen right away, before a pump has raised the
  // opening event.
  EXPECT_FALSE(ad->IsLoaded());
  std::optional<ShowingAd> showing = network->Showing();
  ASSERT_TRUE(showing);
  EXPECT_EQ(showing->format, AdFormat::Interstitial);
  EXPECT_EQ(showing->unitId, ad_units::kTestInterstitial);
  EXPECT_DOUBLE_EQ(showing->shownAt, 0.5);

  network->Pump(0.6);
  EXPECT_THAT(events.Take(), ElementsAre("opening"));
  // Shown at 0.5 and up for 2 s, the ad is due to close at 2.5, so at 2.49 it must still be on
  // screen.
  network->Pump(2.49);
  EXPECT_TRUE(network->Showing());
  network->Pump(2.5);
  EXPECT_THAT(events.Take(), ElementsAre("closed"));
  EXPECT_FALSE(network->Showing());
}

TEST_F(AdsTest, RewardedAdsEarnOnlyWhenWatchedToTheEnd) {
  struct Case {
    std::string name;
    bool watchToEnd;
    bool autoClose;
    double closeAt;  // front end's Close(); 0 for none
    std::vector<std::string> events;
  };
  // The third case is set to be watched to the end, but the player's close after 1 s comes first
  // and forfeits the reward. In the last one automatic closing is off, so the ad has earned its
  // reward and still waits on screen for the close at 3 s.
  const std::vector<Case> cases = {
      {"watched", true, true, 0, {"opening", "reward 10 coins", "closed"}},
      {"left early", false, true, 0, {"opening", "closed"}},
      {"closed by the player at 1 s", true, true, 1.0, {"opening", "closed"}},
      {"watched, closed by the player at 3 s",
       true,
       false,
       3.0,
       {"opening", "reward 10 coins", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdUnitScript script;
    script.watchToEnd = c.watchToEnd;
    script.autoClose = c.autoClose;
    network->SetScript(ad_units::kTestRewarded, script);
    // The cases share one network and its clock goes on from case to case, so times are offsets
    // from here: the second case starts at 10 and loads at 10.5.
    const double start = network->now();
    Events events;
    auto ad = RewardedAd::Create(ad_units::kTestRewarded);
    ad->onAdOpening.Add([&] { events.Add("opening"); });
    ad->onUserEarnedReward.Add([&](const AdReward& r) {
      events.Add("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    ad->onAdClosed.Add([&] { events.Add("closed"); });
    ad->Load({});
    network->Pump(start + 0.5);
    ad->Show();
    if (c.closeAt > 0) {
      network->Pump(start + 0.5 + c.closeAt);
      EXPECT_TRUE(network->Close());
    }
    // Far enough to pass the end of the ad in all the cases, so an event that should not come
    // would have shown up by now.
    network->Pump(start + 10);
    EXPECT_EQ(events.Take(), c.events);
    EXPECT_FALSE(network->Showing());
  }
}

TEST_F(AdsTest, AShowThatCannotPresentFailsWithItsReason) {
  AdUnitScript broken;
  // The load still succeeds with this setting; it is the show that fails. The failed ad must not
  // keep the screen, as the last check of this test makes sure.
  broken.showFailure = "Fullscreen content failed.";
  network->SetScript("broken", broken);
  std::vector<std::string> reasons;
  auto notLoaded = RewardedAd::Create(ad_units::kTestRewarded);
  notLoaded->onAdFailedToShow.Add([&](const AdError& e) { reasons.push_back(e.message); });
  notLoaded->Show();
  std::shared_ptr<AppOpenAd> scripted;
  AppOpenAd::Load("broken", ScreenOrientation::LandscapeLeft, {},
                  [&](std::shared_ptr<AppOpenAd> ad, const AdError*) { scripted = ad; });
  network->Pump(0.5);
  ASSERT_TRUE(scripted);
  scripted->onAdFailedToPresent.Add([&](const AdError& e) { reasons.push_back(e.message); });
  scripted->Show();
  network->Pump(0.6);
  EXPECT_THAT(reasons,
              ElementsAre("The ad is not ready to be shown.", "Fullscreen content failed."));
  EXPECT_FALSE(network->Showing());
}

TEST_F(AdsTest, AnAppOpenAdShowsOnceAndOnlyOneFullScreenAdIsUpAtATime) {
  std::vector<std::shared_ptr<AppOpenAd>> loaded;
  for (int i = 0; i < 2; ++i) {
    AppOpenAd::Load(ad_units::kAppOpen, ScreenOrientation::LandscapeLeft, {},
                    [&](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
                      // In a callback a failed ASSERT leaves just the callback. The size check
                      // after the pump is what stops the test.
                      ASSERT_EQ(error, nullptr);
                      loaded.push_back(ad);
                    });
  }
  network->Pump(0.5);
  ASSERT_EQ(loaded.size(), 2u);
  Events events;
  for (auto& ad : loaded) {
    ad->onAdPresented.Add([&] { events.Add("presented"); });
    ad->onAdImpression.Add([&] { events.Add("impression"); });
    ad->onPaid.Add([&](const AdValue&) { events.Add("paid"); });
    ad->onAdDismissed.Add([&] { events.Add("dismissed"); });
    ad->onAdFailedToPresent.Add([&](const AdError& e) { events.Add(e.message); });
  }
  loaded[0]->Show();
  // The first show already counts although no event has been raised yet, so this one is refused as
  // a repeat. The other ad is refused for another reason: the screen is taken.
  loaded[0]->Show();  // before the presented event
  loaded[1]->Show();
  // Pumps past 2.5, when the ad shown at 0.5 is dismissed. The two refusals are raised ahead of
  // that.
  network->Pump(3.0);
  EXPECT_THAT(events.Take(),
              ElementsAre("presented", "impression", "paid", "The ad has already been shown.",
                          "Another full-screen ad is being shown.", "dismissed"));
}

TEST_F(AdsTest, RewardedInterstitialLoadsThroughItsCallbackAndRewardsThroughShow) {
  AdUnitScript empty;
  empty.fill = false;
  network->SetScript("empty", empty);
  std::shared_ptr<RewardedInterstitialAd> ad;
  std::string failure;
  // The callback gets either an ad and a null error or a null ad and an error. The unit without a
  // failure message of its own reports "No fill.".
  RewardedInterstitialAd::Load(ad_units::kTestRewardedInterstitial, {},
                               [&](std::shared_ptr<RewardedInterstitialAd> a, const AdError* e) {
                                 ad = a;
                                 if (e) failure = e->message;
                               });
  RewardedInterstitialAd::Load("empty", {},
                               [&](std::shared_ptr<RewardedInterstitialAd> a, const AdError* e) {
                                 EXPECT_EQ(a, nullptr);
                                 ASSERT_NE(e, nullptr);
                                 failure = e->message;
                               });
  network->Pump(0.5);
  ASSERT_TRUE(ad);
  EXPECT_EQ(failure, "No fill.");
  Events events;
  ad->onAdPresented.Add([&] { events.Add("presented"); });
  ad->onAdDismissed.Add([&] { events.Add("dismissed"); });
  ad->onAdFailedToPresent.Add([&](const AdError& e) { events.Add(e.message); });
  ad->Show([&](const AdReward&) { events.Add("earned"); });
  network->Pump(5.0);
  // The ad was dismissed at 2.5 and cannot be used twice: the show fails through the event, and
  // this reward callback is never called.
  ad->Show([&](const AdReward&) { events.Add("earned again"); });
  network->Pump(5.1);
  EXPECT_THAT(events.Take(),
              ElementsAre("presented", "earned", "dismissed", "The ad has already been shown."));
}

TEST_F(AdsTest, AShownAdKeepsItsEventsAfterTheGameDropsItsHandle) {
  Events events;
  std::shared_ptr<RewardedInterstitialAd> ad;
  RewardedInterstitialAd::Load(
      ad_units::kTestRewardedInterstitial, {},
      [&](std::shared_ptr<RewardedInterstitialAd> a, const AdError*) { ad = a; });
  network->Pump(0.5);
  ASSERT_TRUE(ad);
  ad->onAdDismissed.Add([&] { events.Add("dismissed"); });
  ad->Show([&](const AdReward&) { events.Add("earned"); });
  // Drops the test's handle while the ad is on screen. The network has to keep the ad and its
  // handlers alive until the dismissal at 2.5.
  ad.reset();
  network->Pump(3.0);
  EXPECT_THAT(events.Take(), ElementsAre("earned", "dismissed"));
}

TEST_F(AdsTest, ShutdownDropsPendingEventsAndLaterPumpsReturn) {
  bool loaded = false;
  auto ad = InterstitialAd::Create(ad_units::kTestInterstitial);
  ad->onAdLoaded.Add([&] { loaded = true; });
  ad->Load({});
  network->Shutdown();
  // The load was due at 0.5, so without the shutdown this would raise it. The pump must also
  // return, though the network no longer runs; TearDown() then shuts it down a second time, which
  // has to be harmless.
  network->Pump(5.0);
  EXPECT_FALSE(loaded);
}

// One run of a small ad session in a world stepped at a fixed rate: what reached the main
// thread, and in which frame.
std::vector<std::string> RunSession(double step) {
  auto network = std::make_shared<SimulatedAdNetwork>();
  AdNetwork::SetCurrent(network);
  WorldOptions options;
  // Each frame advances the time by the same step however long it really takes, so the frame
  // numbers in the result do not depend on the machine's speed.
  options.clock = std::make_unique<FixedClock>(step);
  World world(std::move(options));
  world.AddFrameService(network.get());
  std::vector<std::string> seen;
  auto post = [&](std::string what) {
    // The ad handlers run on the network thread. Posting moves the work to the main thread, where
    // the frame count is read and the list is filled, so the list needs no lock. The text is
    // captured by copy because the handler has returned by the time the task runs.
    world.PostToMainThread(
        [&seen, &world, what] {
          seen.push_back(std::to_string(world.time().frameCount) + " " + what);
        },
        "test");
  };
  auto banner = BannerView::Create(ad_units::kBanner, kStandardBanner, AdPosition::TopCenter);
  banner->onAdLoaded.Add([&] { post("banner loaded"); });
  banner->Load({});
  auto interstitial = InterstitialAd::Create(ad_units::kInterstitial);
  interstitial->onAdLoaded.Add([&] {
    post("interstitial loaded");
    interstitial->Show();
  });
  interstitial->onAdOpening.Add([&] { post("interstitial opening"); });
  interstitial->onAdClosed.Add([&] { post("interstitial closed"); });
  interstitial->Load({});
  world.RunFor(4.0);
  // The world was given a plain pointer to the network, so it is taken out before the network
  // shuts down.
  world.RemoveFrameService(network.get());
  AdNetwork::SetCurrent(nullptr);
  network->Shutdown();
  return seen;
}

TEST(AdNetworkFrames, EventsDueByAFrameReachThatFramesQueueDrain) {
  // A step of 0.125 is exact in binary, so four frames add up to exactly 0.5 with no rounding. The
  // close is due at 0.5 + 2 = 2.5, which is frame 20.
  const std::vector<std::string> seen = RunSession(0.125);
  // Loads are due at 0.5 s: frame 4. The show made from the handler opens in the same pump
  // and closes 2 s later.
  EXPECT_THAT(seen, ElementsAre("4 banner loaded", "4 interstitial loaded",
                                "4 interstitial opening", "20 interstitial closed"));
}

TEST(AdNetworkFrames, AFixedStepRepeatsExactly) {
  // The first run serves as the expected result for the others. A result that depended on how the
  // two threads happen to be scheduled could differ between runs.
  const std::vector<std::string> first = RunSession(1.0 / 60);
  for (int run = 0; run < 5; ++run) EXPECT_EQ(RunSession(1.0 / 60), first);
}

TEST(AdEventHandlers, DetachByIdOrByTheMostRecentOfAName) {
  AdEvent<int> event;
  std::vector<std::string> calls;
  const AdEvent<int>::Id first =
      event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); }, "Handler");
  event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); }, "Handler");
  event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
  // Two handlers carry this name and the later one, "b", goes. The first raise then gives a1 and
  // c1; with "a" removed by its id, the second gives c2 alone. Removing an id twice or an unknown
  // name returns false.
  EXPECT_TRUE(event.Remove("Handler"));
  event.Raise(1);
  EXPECT_TRUE(event.Remove(first));
  EXPECT_FALSE(event.Remove(first));
  EXPECT_FALSE(event.Remove("Unknown"));
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a1", "c1", "c2"));
}

TEST(AdEventHandlers, AHandlerAttachedWhileRaisingWaitsForTheNextEvent) {
  AdEvent<> event;
  int later = 0;
  // Each raise attaches one more counter. The first raise attaches one that does not run yet; the
  // second runs that one and attaches another, so the count is 1 and not 2.
  event.Add([&] { event.Add([&] { ++later; }); });
  event.Raise();
  EXPECT_EQ(later, 0);
  event.Raise();
  EXPECT_EQ(later, 1);
}

// A publisher's console settings: no fill in the first minute, then at most one impression a
// minute across the units of a cap group; other units fill as before.
TEST_F(AdsTest, AFrequencyCapAndAFirstAdDelayKeepLoadsFromFilling) {
  AdUnitScript capped = Script(0.5);
  capped.firstFillAfter = 60;
  capped.frequencyCap = 60;
  // Both units share this group, so an impression of one holds back the other.
  capped.capGroup = "full-screen";
  network->SetScript("inter-a", capped);
  network->SetScript("inter-b", capped);
  struct Step {
    double loadAt;
    const char* unit;
    bool fills;
  };
  // Loads at these times (each shown at once when it fills, so it counts as an impression).
  const Step steps[] = {
      {10, "inter-a", false},                    // the first minute
      {60, "inter-a", true},                     // shown at 60.5
      {100, "inter-b", false},                   // the group's last impression was 60.5
      {102, ad_units::kTestInterstitial, true},  // not in the group: fills, and is shown
      {121, "inter-b", true},                    // a minute after 60.5
  };
  // The step at 102 is shown at 102.5. If it counted for the group, the load at 121 would come
  // just 18.5 s after an impression and would not fill.
  for (const Step& step : steps) {
    // Brings the clock to the load time first, since a load's latency counts from the last pump.
    // The steps must therefore be listed in rising order of time.
    network->Pump(step.loadAt);
    auto ad = InterstitialAd::Create(step.unit);
    ad->Load({});
    network->Pump(step.loadAt + 0.5);
    EXPECT_EQ(ad->IsLoaded(), step.fills) << step.unit << " loaded at " << step.loadAt;
    if (ad->IsLoaded()) {
      ad->Show();
      network->Pump(step.loadAt + 0.6);
      // Closes the ad by hand and lets the closing event pass in the next pump, so the screen is
      // free before the following step shows its ad.
      ASSERT_TRUE(network->Close());
      network->Pump(step.loadAt + 0.7);
    }
  }
}

}  // namespace
}  // namespace furrow
