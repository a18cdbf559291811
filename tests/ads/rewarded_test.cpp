/*
 * Follows a reward from the ad, or from a direct call, to the stored coins: which rewards pay, how
 * long the grant waits and in which kind of time, and what stays pending when nothing is earned.
 * Most tests start the manager, load the garage for its wallet and panels, run a second so the ads
 * load, and then press a garage handler. The coin total is read from the preferences, while the
 * pending reward is read from the manager. One test records log lines by thread to check where the
 * handlers run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads_manager_fixture.h"
#include "engine/core/game_object.h"
#include "engine/storage/prefs.h"
#include "progress/in_app_purchase.h"
#include "progress/money_management.h"

namespace ads_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads the stored total and not the wallet, so it also works in a test that loads no garage.
int StoredCoins() { return furrow::Prefs::GetInt("TotalCoins"); }

// Runs `early` seconds of real time with no coins yet, then `late` more by which `coins` have
// landed.
void ExpectCoinsLandBetween(furrow::World& world, double early, double late, int coins) {
  // Taken on entry, so call this right after the event that starts the wait, before the coins can
  // have landed.
  const int before = StoredCoins();
  world.RunFor(early);
  EXPECT_EQ(StoredCoins(), before) << "already after " << early << " s";
  // Both limits count from the call: 0.08 and 0.12 run 0.08 s and then 0.04 s more.
  world.RunFor(late - early);
  EXPECT_EQ(StoredCoins(), before + coins) << "not yet after " << late << " s";
}

bool CoinsWonPanelShown() {
  // Reads as not shown when there is no InAppPurchase at all.
  return InAppPurchase::instace && InAppPurchase::instace->coinsWonPanel->activeSelf();
}

TEST_F(AdsManagerTest, TheGrantGivesCoinsOnlyForTheHundredAndFiveHundredRewards) {
  struct Case {
    Rewards reward;
    int coins;
    bool coinsWonPanel;
  };
  // Rows without coins are listed too, so that a reward that starts to pay is noticed. The 100 row
  // pays without opening the panel; only the 500 row does both.
  const Case cases[] = {
      {Rewards::_100Gems, 100, false},
      {Rewards::_200Gems, 0, false},
      {Rewards::_500Gems, 500, true},
      {Rewards::_1000Gems, 0, false},
      {Rewards::skipLevel, 0, false},
      {Rewards::doubleReward, 0, false},
      {Rewards::unlockNextLevel, 0, false},
      {Rewards::continueGameplay, 0, false},
      {Rewards::unlockBuss, 0, false},
      {Rewards::unlockNextReward, 0, false},
      {Rewards::none, 0, false},
  };
  AdsManger& manager = Start();
  LoadGarage();
  world.RunFrame();
  ASSERT_TRUE(MoneyManagement::instance);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reward));
    // The 500 row opens the panel, which would otherwise still be open when the next row is
    // checked.
    InAppPurchase::instace->coinsWonPanel->SetActive(false);
    const int before = StoredCoins();
    manager.rewardedVideo = c.reward;
    manager.Get_Reward();
    EXPECT_EQ(StoredCoins() - before, c.coins);
    // The live wallet has to agree with the stored total, also for rewards that pay nothing.
    EXPECT_EQ(MoneyManagement::instance->totalMoney, StoredCoins());
    EXPECT_EQ(CoinsWonPanelShown(), c.coinsWonPanel);
    EXPECT_EQ(manager.rewardedVideo, Rewards::none);
  }
}

TEST_F(AdsManagerTest, AGrantWithoutALiveWalletGivesNothingAndStillClearsThePendingReward) {
  AdsManger& manager = Start();
  // Moved away from 1 so that the last check can tell a reset from a scale that was never touched.
  world.time().timeScale = 0.5;
  manager.rewardedVideo = Rewards::_500Gems;
  manager.Get_Reward();
  EXPECT_EQ(StoredCoins(), 0);
  EXPECT_EQ(manager.rewardedVideo, Rewards::none);
  EXPECT_EQ(world.time().timeScale, 1);  // the grant puts the game back to normal speed
}

TEST_F(AdsManagerTest, CheckOnPcGrantsThePendingHundredCoinsAfterATenthOfASecondWithoutAnAd) {
  AdsManger& manager = Start();
  LoadGarage();
  world.RunFrame();
  TakeCalls();
  manager.check_on_PC();
  // With 20 ms frames the limits are 4 and 6 frames, one on either side of the 5 frames that make
  // a tenth of a second.
  ExpectCoinsLandBetween(world, 0.08, 0.12, 100);
  EXPECT_THAT(TakeCalls("rewarded"), IsEmpty());
}

TEST_F(AdsManagerTest, GarageFiveHundredCoinsFromARewardedAdArriveATenthOfARealSecondLater) {
  AdsManger& manager = Start();
  LoadGarage();
  world.RunFor(1);  // the rewarded ad has loaded
  TakeCalls();
  InAppPurchase::instace->OnWatchVideoForCoins();
  EXPECT_EQ(manager.rewardedVideo, Rewards::_500Gems);
  EXPECT_THAT(TakeCalls(), ElementsAre("show rewarded furrow-rewarded-001"));

  // Returns in the frame where the reward is first seen in the records, so the limits below are
  // measured from the reward and not from the show.
  RunUntilRecord("reward");
  // Game time nearly stops; the wait is in real time.
  world.time().timeScale = 0.1;
  // At a scale of 0.1, a tenth of a second of game time would take a whole real second and miss
  // the 0.12 s limit.
  ExpectCoinsLandBetween(world, 0.08, 0.12, 500);
  EXPECT_TRUE(CoinsWonPanelShown());
  EXPECT_EQ(manager.rewardedVideo, Rewards::none);
  EXPECT_EQ(world.time().timeScale, 1);
  // Closed with the reward: the next rewarded ad is requested.
  EXPECT_THAT(TakeCalls("rewarded"), ElementsAre("create rewarded furrow-rewarded-001",
                                                 "load rewarded furrow-rewarded-001"));
  for (const char* line :
       {"HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
        "HandleRewardedAdClosed event received"})
    EXPECT_TRUE(log->Contains(line)) << line;
}

TEST_F(AdsManagerTest, AFailedRewardedLoadFallsBackToTheRewardedInterstitialWithItsLongerWait) {
  // Set before Start, since the rewarded ad is requested in the first frame; with no fill there,
  // the garage's request has to go to the other format.
  Fill("furrow-rewarded-001", false);
  AdsManger& manager = Start();
  LoadGarage();
  world.RunFor(1);
  TakeCalls();
  InAppPurchase::instace->OnWatchVideoForHundredCoins();
  // The next rewarded interstitial loads at once.
  EXPECT_THAT(TakeCalls(),
              ElementsAre("show rewarded-interstitial furrow-rewarded-interstitial-001",
                          "create rewarded-interstitial furrow-rewarded-interstitial-001",
                          "load rewarded-interstitial furrow-rewarded-interstitial-001"));

  RunUntilRecord("reward");
  // 0.2 s of game time at half speed, then 0.1 s of real time: 0.5 s of real time.
  world.time().timeScale = 0.5;
  // The lower limit matters here: if the first 0.2 s ignored the time scale, the coins would land
  // after about 0.3 s and fail the check at 0.46 s.
  ExpectCoinsLandBetween(world, 0.46, 0.52, 100);
  EXPECT_FALSE(CoinsWonPanelShown());
  EXPECT_EQ(manager.rewardedVideo, Rewards::none);
  EXPECT_FALSE(manager.reqRewardedAdVideo);  // a failed rewarded load is not retried
}

TEST_F(AdsManagerTest, ARewardNotEarnedGrantsNothingAndKeepsThePendingReward) {
  furrow::AdUnitScript leaves;
  // The ad opens and closes as usual, but is left before the reward is earned.
  leaves.watchToEnd = false;
  network->SetScript("furrow-rewarded-001", leaves);
  AdsManger& manager = Start();
  LoadGarage();
  world.RunFor(1);
  const int before = StoredCoins();
  InAppPurchase::instace->OnWatchVideoForCoins();
  RunUntilRecord("closed");
  // Much longer than the tenth of a second a grant waits, so a late grant would show up in the
  // checks below.
  world.RunFor(1);
  EXPECT_EQ(StoredCoins(), before);
  EXPECT_EQ(manager.rewardedVideo, Rewards::_500Gems);
  EXPECT_FALSE(CoinsWonPanelShown());
}

TEST_F(AdsManagerTest, TheRewardButtonBeforeInitialisationLogsAndShowsNothing) {
  // Has to precede Start, whose first frame would otherwise initialise the ads.
  Offline();
  AdsManger& manager = Start();
  manager.rewardedVideo = Rewards::_500Gems;
  manager.ShowRewardedInterstitialAd();
  EXPECT_TRUE(log->ContainsError("AdsManger.rewardedAd"));
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_EQ(manager.rewardedVideo, Rewards::_500Gems);  // pending for the next earned reward
}

TEST_F(AdsManagerTest, ShowFailuresAreLoggedWithTheirMessagesAndGrantNothing) {
  struct Case {
    bool rewardedFills;
    const char* line;
  };
  // In the first row the rewarded ad loads and its own show fails. In the second it does not fill,
  // so the show falls back to the rewarded interstitial and fails there.
  const Case cases[] = {
      {true, "HandleRewardedAdFailedToShow event received with message: screen busy"},
      {false, "Rewardedinterstitial failed to loadscreen busy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    furrow::AdUnitScript broken;
    broken.showFailure = "screen busy";
    broken.fill = c.rewardedFills;
    network->SetScript("furrow-rewarded-001", broken);
    // The same script serves both units. The fallback must fill in both rows, or the second would
    // fail on loading and never reach the show.
    broken.fill = true;
    network->SetScript("furrow-rewarded-interstitial-001", broken);
    AdsManger& manager = Start();
    world.RunFor(1);
    manager.ShowRewardedInterstitialAd();
    world.RunFor(1);
    EXPECT_TRUE(log->ContainsError(c.line));
    // The test sets no reward itself, so this is the manager's own value, left pending by the
    // failed show.
    EXPECT_EQ(manager.rewardedVideo, Rewards::_100Gems);
    // A manager created while another is alive is destroyed at creation, so this one has to go
    // before the next row's Start.
    furrow::Destroy(manager.gameObject());
  }
}

// The SDK raises its events on its own thread; the manager's handlers run on the main thread.
class ThreadOfLines : public furrow::LogSink {
 public:
  // Lines may arrive from more than one thread, hence the lock. The id is taken inside the call,
  // so it names the thread that delivers the line.
  void Write(const furrow::LogLine& line) override {
    std::lock_guard lock(mutex_);
    threads_.emplace_back(line.text, std::this_thread::get_id());
  }
  std::vector<std::thread::id> ThreadsOf(const std::string& text) {
    std::lock_guard lock(mutex_);
    std::vector<std::thread::id> ids;
    // Gives one id per occurrence, so comparing with a single element also checks that the line
    // was logged exactly once.
    for (const auto& [t, id] : threads_)
      if (t == text) ids.push_back(id);
    return ids;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::thread::id>> threads_;
};

TEST_F(AdsManagerTest, SdkEventsReachTheHandlersOnTheMainThread) {
  auto sink = std::make_shared<ThreadOfLines>();
  // Added before Start so that the line for the finished load is not missed.
  furrow::Log::AddSink(sink);
  AdsManger& manager = Start();
  world.RunFor(1);
  manager.ShowRewardedInterstitialAd();
  RunUntilRecord("closed");
  // The record is the network's own; one more frame lets the manager's handler for it run.
  world.RunFrame();
  furrow::Log::RemoveSink(sink);
  for (const char* line :
       {"HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
        "HandleRewardedAdClosed event received"})
    EXPECT_THAT(sink->ThreadsOf(line), ElementsAre(std::this_thread::get_id())) << line;
  // Without this the check above would prove nothing: were the network on the main thread, the ids
  // would match with no hand-over.
  EXPECT_NE(network->threadId(), std::this_thread::get_id());
}

TEST_F(AdsManagerTest, ARewardLandsAfterTheSceneChangesDuringTheWait) {
  AdsManger& manager = Start();
  LoadGarage();
  world.RunFor(1);
  InAppPurchase::instace->OnWatchVideoForHundredCoins();
  RunUntilRecord("reward");
  const int before = StoredCoins();
  // Loaded inside the tenth of a second between the reward and the grant, so the coins must reach
  // the new wallet and not the one that was live when the ad was shown.
  LoadGarage();  // a fresh garage with a wallet of its own; the manager stays
  world.RunFor(0.2);
  EXPECT_EQ(StoredCoins(), before + 100);
  EXPECT_EQ(MoneyManagement::instance->totalMoney, before + 100);
  EXPECT_EQ(manager.rewardedVideo, Rewards::none);
}

}  // namespace
}  // namespace ads_test
