#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads_manager_fixture.h"

namespace ads_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One moment of a loading cycle: run to `at` seconds of game time, maybe ask for a show, and
// see which interstitial calls were made since the previous moment.
struct Moment {
  double at;
  bool show;
  std::vector<std::string> calls;
  std::optional<bool> entry0Fills = std::nullopt;  // changes entry 0's fill before the run
};

struct Cycle {
  const char* name;
  bool entry0Fills;
  bool entry1Fills;
  std::vector<Moment> moments;
};
void PrintTo(const Cycle& cycle, std::ostream* out) { *out << cycle.name; }

// Entry 0 is requested at start (time 0); its answer comes 0.5 s later; a failure waits 0.5 s
// of game time before the next entry or the end of the cycle.
const Cycle kCycles[] = {
    {"entry 0 fails, entry 1 loads",
     false,
     true,
     {
         {0.1, false, {"create interstitial inter-a", "load interstitial inter-a"}},
         {0.9, true, {}},  // waiting: a show changes nothing
         {1.1, false, {"create interstitial inter-b", "load interstitial inter-b"}},
         {1.3, true, {}},  // loading entry 1
         {1.6,
          true,
          {"show interstitial inter-b", "create interstitial inter-a",
           "load interstitial inter-a"}},
     }},
    {"both fail, the next show restarts the cycle and the one after shows",
     false,
     false,
     {
         {1.1,
          false,
          {"create interstitial inter-a", "load interstitial inter-a",
           "create interstitial inter-b", "load interstitial inter-b"}},
         {1.9, true, {}},  // entry 1 failed at 1.5; loading stops at 2.0
         {2.1, true, {"create interstitial inter-a", "load interstitial inter-a"}, true},
         {2.2, true, {}},
         {2.7,
          true,
          {"show interstitial inter-a", "create interstitial inter-a",
           "load interstitial inter-a"}},
     }},
    {"entry 0 loads",
     true,
     true,
     {
         {0.6,
          true,
          {"create interstitial inter-a", "load interstitial inter-a", "show interstitial inter-a",
           "create interstitial inter-a", "load interstitial inter-a"}},
         {0.7, true, {}},  // a second transition right after finds the reload under way
     }},
};

class InterstitialCycleTest : public AdsManagerTest, public ::testing::WithParamInterface<Cycle> {};

TEST_P(InterstitialCycleTest, FollowsTheLoadingStates) {
  const Cycle& cycle = GetParam();
  Fill(kEntry0, cycle.entry0Fills);
  Fill(kEntry1, cycle.entry1Fills);
  AdsManger& manager = Start();
  for (const Moment& m : cycle.moments) {
    SCOPED_TRACE("at " + std::to_string(m.at));
    if (m.entry0Fills) Fill(kEntry0, *m.entry0Fills);
    RunUntilTime(m.at);
    if (m.show) manager.ShowInterstitial();
    EXPECT_THAT(TakeCalls("interstitial"), ElementsAreArray(m.calls));
  }
  EXPECT_THAT(Errors(), IsEmpty());  // load failures are not logged
}

INSTANTIATE_TEST_SUITE_P(Cycles, InterstitialCycleTest, ::testing::ValuesIn(kCycles),
                         [](const auto& info) { return "Cycle" + std::to_string(info.index); });

// The list comes from the scene: entries may be unset, empty or missing.
struct ListCase {
  const char* list;
  std::vector<std::string> calls;  // interstitial calls up to and with a show at 1.9 s
  const char* error;               // logged, or nullptr
};

TEST_F(AdsManagerTest, TheInterstitialListIsReadAsTheSceneSetsIt) {
  const ListCase cases[] = {
      // Unset: nothing is ever loaded or shown.
      {R"([null, "inter-b"])", {}, nullptr},
      // Empty: the SDK is asked, fails, and the cycle goes on to entry 1.
      {R"(["", "inter-b"])",
       {"create interstitial ", "load interstitial ", "create interstitial inter-b",
        "load interstitial inter-b", "show interstitial inter-b", "create interstitial ",
        "load interstitial "},
       nullptr},
      // Too short: the missing entry loads nothing, like an unset one, and says so.
      {R"(["inter-a"])",
       {"create interstitial inter-a", "load interstitial inter-a"},
       "AdsManger.RequestInterstitial: interstitialIDList has no entry 1 (it holds 1)"},
      {R"([])",
       {},
       "AdsManger.RequestInterstitial: interstitialIDList has no entry 0 (it holds 0)"},
  };
  Fill(kEntry0, false);
  Fill("", false);  // the network refuses an empty unit
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list);
    const double begin = world.time().time;
    AdsManger& manager = Start(std::string(R"("interstitialIDList": )") + c.list);
    RunUntilTime(begin + 1.9);
    manager.ShowInterstitial();
    EXPECT_THAT(TakeCalls("interstitial"), ElementsAreArray(c.calls));
    if (c.error)
      EXPECT_TRUE(log->ContainsError(c.error));
    else
      EXPECT_THAT(Errors(), IsEmpty());
    log->Clear();
    furrow::Destroy(manager.gameObject());
    world.RunFor(2.5);  // the full-screen ad goes away
  }
}

TEST_F(AdsManagerTest, ThePriorityShowDropsAPendingRewardEvenWhenItShowsNothing) {
  struct Case {
    const char* name;
    bool online;
    bool logsMissingHighPriceAd;
  };
  const Case cases[] = {{"online", true, true}, {"offline", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    AdsManger& manager = Start();
    world.RunFor(1);  // the ordinary interstitial is ready
    c.online ? Online() : Offline();
    TakeCalls();
    manager.rewardedVideo = Rewards::_500Gems;
    manager.Show_Priority_Interstitial();
    EXPECT_EQ(manager.rewardedVideo, Rewards::none);
    // The high-price ad is never requested, so its test fails before the ordinary one.
    EXPECT_THAT(TakeCalls("interstitial"), IsEmpty());
    EXPECT_EQ(log->ContainsError("AdsManger.interstitial_ECPM"), c.logsMissingHighPriceAd);
    manager.ShowInterstitial_ECPM();
    EXPECT_THAT(TakeCalls("interstitial"), IsEmpty());
    Online();
    furrow::Destroy(manager.gameObject());
  }
}

TEST_F(AdsManagerTest, InterstitialOrRewardedFallsBackToALoadedRewardedAd) {
  Fill(kEntry0, false);
  Fill(kEntry1, false);
  AdsManger& manager = Start();
  world.RunFor(0.7);  // the rewarded ad has loaded; the interstitial cycle is still going
  TakeCalls();
  manager.rewardedVideo = Rewards::_100Gems;
  manager.Show_Interstitial_Or_Rewarded();
  EXPECT_THAT(TakeCalls(), ElementsAreArray({"show rewarded furrow-rewarded-001"}));
}

}  // namespace
}  // namespace ads_test
