// The daily reward calendar over the real main menu, visit after visit, with the device's
// date moved between visits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/local_date.h"
#include "platform/device/simulated_device.h"
#include "progress/daily_reward.h"

namespace {

using ::testing::ElementsAre;

constexpr const char* kPanel = "/RewardCanvas/RewardsPanel";
constexpr const char* kCongratulation = "/RewardCanvas/Congratulation";

furrow::LocalDate Date(int year, int month, int day) {
  return *furrow::LocalDate::FromYmd(year, month, day);
}

// A test gets a fresh fixture, while the visits within one test share its host, so rewards
// collected on one visit are still in the preferences on the next.
class DailyRewardTest : public ::testing::Test {
 protected:
  // One start of the main menu on `date`. Returns whether the calendar opened.
  bool Visit(furrow::LocalDate date) {
    // The date moves before the load, so the menu already starts on the new day.
    host.device().SetDate(date);
    EXPECT_TRUE(world().scenes().LoadNow("MainMenu"));
    world().RunFrame();
    return At(kPanel).activeSelf();
  }
  // The day buttons a player can tap, by index.
  std::vector<int> Usable() {
    std::vector<int> usable;
    for (int i = 0; i < 7; ++i)
      if (DayButton(i).interactable) usable.push_back(i);
    return usable;
  }
  // Click returns false on a button that is not interactable, so a tap on a day not on offer fails
  // here. The frame then lets the effects of the tap settle before the caller looks.
  void Tap(int day) {
    ASSERT_TRUE(DayButton(day).Click()) << "day " << day;
    world().RunFrame();
  }
  // Opens the calendar on `date`, taps the offered day, and confirms.
  void CollectOn(furrow::LocalDate date) {
    // A failed ASSERT leaves only this helper. The test itself records the failure and carries on.
    ASSERT_TRUE(Visit(date));
    // This must hold before front() is called, which is undefined on an empty vector. It also pins
    // the rule that an open calendar offers one day at a time.
    ASSERT_EQ(Usable().size(), 1u);
    Tap(Usable().front());
    // No frame runs after this click. A test that looks for something happening on a later frame
    // has to run that frame itself.
    ASSERT_TRUE(At(kCongratulation + std::string("/OK")).GetComponent<furrow::Button>()->Click());
  }

  furrow::World& world() { return host.world(); }
  furrow::PrefsStore& prefs() { return world().prefs(); }
  furrow::GameObject& At(const std::string& path) {
    furrow::GameObject* object = world().Find(path);
    // A missing object ends the test with its path in the message, so the helpers can return
    // references and leave out null checks.
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  // Indexes count from 0 and object names from 1, so DayButton(0) is "Day1" and DayButton(6) is
  // "Day7".
  furrow::Button& DayButton(int day) {
    return *At(std::string(kPanel) + "/Days/Day" + std::to_string(day + 1))
                .GetComponent<furrow::Button>();
  }
  std::string CongratulationText() {
    return At(kCongratulation + std::string("/CoinsText")).GetComponent<furrow::Text>()->text;
  }

  // Declared before the host, so it is built first and destroyed last and is there for whatever
  // the host logs while starting up and shutting down.
  furrow::ScopedLogCapture log;
  furrow::GameHost host{furrow::GameHostOptions{FURROW_CONTENT_DIR, nullptr, 0.02, "", nullptr}};
};

TEST_F(DailyRewardTest, TheFirstMenuEverOffersTheFirstDay) {
  ASSERT_TRUE(Visit(Date(2025, 3, 10)));  // day 69 of the year
  EXPECT_THAT(Usable(), ElementsAre(0));
  EXPECT_FALSE(At(kCongratulation).activeSelf());
  Tap(0);
  EXPECT_FALSE(log->ContainsError("DailyReward")) << "a first start is no fault";
  EXPECT_EQ(prefs().GetInt("TotalCoins"), 500);
  EXPECT_TRUE(At(kCongratulation).activeSelf());
  EXPECT_EQ(CongratulationText(), "Congratulation! You Got 500 Coins");
  // 10 March 2025 is day 31 + 28 + 10 = 69, and the stored value is the first day on which the
  // next reward is due. "CollectedDay" counts the rewards taken, which makes it the index of the
  // next button as well.
  EXPECT_EQ(prefs().GetInt("NextDay"), 70);
  EXPECT_EQ(prefs().GetInt("CollectedDay"), 1);

  At(kCongratulation + std::string("/OK")).GetComponent<furrow::Button>()->Click();
  EXPECT_FALSE(At(kPanel).activeSelf());
  EXPECT_FALSE(At(kCongratulation).activeSelf());
}

// The second visit falls on day 69 while day 70 is stored, so the calendar stays shut. On day 70
// the second button adds 1000 to the 500 already held.
TEST_F(DailyRewardTest, TheSameDayOffersNothingTheNextDayTheSecondReward) {
  CollectOn(Date(2025, 3, 10));
  EXPECT_FALSE(Visit(Date(2025, 3, 10)));
  ASSERT_TRUE(Visit(Date(2025, 3, 11)));
  EXPECT_THAT(Usable(), ElementsAre(1));
  Tap(1);
  EXPECT_EQ(prefs().GetInt("TotalCoins"), 1500);
  EXPECT_EQ(CongratulationText(), "Congratulation! You Got 1000 Coins");
}

TEST_F(DailyRewardTest, DaysAwayAreNotCountedTheNextDayOfTheCalendarComes) {
  CollectOn(Date(2025, 3, 10));
  CollectOn(Date(2025, 3, 11));
  // Three days after the last collection the third button is offered, index 2. Counting the days
  // away would have given a later one.
  ASSERT_TRUE(Visit(Date(2025, 3, 14)));
  EXPECT_THAT(Usable(), ElementsAre(2));
}

TEST_F(DailyRewardTest, AfterTheSeventhRewardTheCalendarStartsAgain) {
  // Days one to six give 500 coins more each.
  for (int day = 0; day < 6; ++day) {
    const int coins = 500 * (day + 1);
    // Read anew on each round, so each check covers one day's reward alone: 500 on the first day,
    // 3000 on the sixth.
    const int before = prefs().GetInt("TotalCoins");
    CollectOn(Date(2025, 3, 1 + day));
    EXPECT_EQ(prefs().GetInt("TotalCoins"), before + coins) << "day " << day + 1;
    EXPECT_EQ(CongratulationText(), "Congratulation! You Got " + std::to_string(coins) + " Coins");
  }
  ASSERT_TRUE(Visit(Date(2025, 3, 7)));
  EXPECT_THAT(Usable(), ElementsAre(6));
  const int before = prefs().GetInt("TotalCoins");
  // The seventh day is tapped without pressing OK afterwards. The next visit loads the menu again,
  // so the panels left open do not carry over.
  Tap(6);
  EXPECT_EQ(prefs().GetInt("TotalCoins"), before + 3500);
  EXPECT_EQ(
      CongratulationText(),
      "You Got <color=yellow>M4 Flame</color>, <color=yellow>MP5 Electric </color> and 3500 Coins");
  // The count stays at seven after the last reward. The return to the first button shows only at
  // the next visit on which a reward is due.
  EXPECT_EQ(prefs().GetInt("CollectedDay"), 7);

  ASSERT_TRUE(Visit(Date(2025, 3, 8)));
  EXPECT_THAT(Usable(), ElementsAre(0));
  Tap(0);
  // The 3500 of the seventh day plus the 500 of the new first day.
  EXPECT_EQ(prefs().GetInt("TotalCoins"), before + 4000);
}

struct DateCase {
  const char* name;
  furrow::LocalDate collected;
  furrow::LocalDate back;
  bool due;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* out) { *out << c.name; }

class DailyRewardDatesTest : public DailyRewardTest,
                             public ::testing::WithParamInterface<DateCase> {};

// A due visit offers index 1 however long the gap was, since exactly one reward has been collected
// before it.
TEST_P(DailyRewardDatesTest, TheNextRewardIsDueFromTheCalendarDayAfterTheLastCollection) {
  CollectOn(GetParam().collected);
  ASSERT_EQ(Visit(GetParam().back), GetParam().due);
  if (GetParam().due) {
    EXPECT_THAT(Usable(), ElementsAre(1));
  }
}

// The cases are picked so that comparing days of the year alone would go wrong. After a collection
// on 10 March 2026, day 69, the next is due on day 70, and 11 March 2025 is also day 70 but a year
// too early. The other way round, 5 January 2026 is only day 5, yet it comes after 20 December
// 2025, day 354.
INSTANTIATE_TEST_SUITE_P(
    AcrossTheCalendar, DailyRewardDatesTest,
    ::testing::Values(
        DateCase{"NewYearsDay", Date(2025, 12, 31), Date(2026, 1, 1), true},
        DateCase{"NewYearsDayAfterALeapYear", Date(2024, 12, 31), Date(2025, 1, 1), true},
        DateCase{"EarlyJanuary", Date(2025, 12, 20), Date(2026, 1, 5), true},
        DateCase{"NewYearsEveAgain", Date(2025, 12, 31), Date(2025, 12, 31), false},
        DateCase{"LeapNewYearsEveAgain", Date(2020, 12, 31), Date(2020, 12, 31), false},
        DateCase{"LeapDay", Date(2024, 2, 28), Date(2024, 2, 29), true},
        DateCase{"ClockBackWithinTheYear", Date(2025, 3, 10), Date(2025, 3, 2), false},
        DateCase{"ClockBackAYear", Date(2026, 1, 10), Date(2025, 12, 20), false},
        DateCase{"ClockBackToTheSameDayAYearEarlier", Date(2026, 3, 10), Date(2025, 3, 11), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, AClockSetBackOffersNothingUntilTheStoredDayComes) {
  CollectOn(Date(2026, 1, 3));
  // 1 June is day 152, far above the stored day 4, but its year is earlier, so nothing is due. The
  // refused visits must leave the stored day alone, or 4 January would not offer the second
  // reward.
  EXPECT_FALSE(Visit(Date(2025, 6, 1)));
  EXPECT_FALSE(Visit(Date(2026, 1, 3)));
  ASSERT_TRUE(Visit(Date(2026, 1, 4)));
  EXPECT_THAT(Usable(), ElementsAre(1));
}

// A stored next day past the end of its year runs on into the next: day 367 of 2025 is
// 2 January 2026.
TEST_F(DailyRewardTest, AStoredDayPastTheEndOfItsYearIsADayOfTheNext) {
  // 2025 has 365 days, so 367 - 365 = 2 gives the second day of 2026, and the visit on 1 January
  // is one day early.
  prefs().SetInt("NextDay", 367);
  prefs().SetInt("NextDayYear", 2025);
  EXPECT_FALSE(Visit(Date(2026, 1, 1)));
  EXPECT_TRUE(Visit(Date(2026, 1, 2)));
  // 367 still counts as a valid stored day, the day after 31 December in a leap year, so it must
  // not be reported.
  EXPECT_FALSE(log->ContainsError("outside any date"));
}

// Stores written before the year was kept hold "NextDay" alone: today, or the day after a
// collection (366 or 367 after one on 31 December).
struct OldStoreCase {
  const char* name;
  int nextDay;
  furrow::LocalDate today;
  bool due;
};
void PrintTo(const OldStoreCase& c, std::ostream* out) { *out << c.name; }

class DailyRewardOldStoreTest : public DailyRewardTest,
                                public ::testing::WithParamInterface<OldStoreCase> {};

TEST_P(DailyRewardOldStoreTest, ANextDayWithoutItsYearStillWorks) {
  // "NextDayYear" is left unset on purpose, so the calendar has to work out the year from today's
  // date.
  prefs().SetInt("NextDay", GetParam().nextDay);
  prefs().SetInt("CollectedDay", 3);
  ASSERT_EQ(Visit(GetParam().today), GetParam().due);
  if (!GetParam().due) return;
  EXPECT_THAT(Usable(), ElementsAre(3));
  Tap(3);
  // Collecting writes the year along with the day, so an old store is converted by its first
  // reward. The visit below then takes the ordinary path and finds nothing due on the same day.
  EXPECT_TRUE(prefs().HasKey("NextDayYear"));
  EXPECT_FALSE(Visit(GetParam().today));
}

// On 2 January 2026 a stored 366 is far above today's day 2 and must still count as passed. In the
// same way 367 is due on 1 January 2025, because 2024 had 366 days. A stored 70 on day 69 is
// simply tomorrow and has to wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardOldStoreTest,
    ::testing::Values(OldStoreCase{"Today", 69, Date(2025, 3, 10), true},
                      OldStoreCase{"Tomorrow", 70, Date(2025, 3, 10), false},
                      OldStoreCase{"Yesterday", 68, Date(2025, 3, 10), true},
                      OldStoreCase{"AfterNewYearsEve", 366, Date(2026, 1, 2), true},
                      OldStoreCase{"AfterALeapNewYearsEve", 367, Date(2025, 1, 1), true},
                      OldStoreCase{"OnNewYearsEveAfterTheDayBefore", 365, Date(2025, 12, 31),
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, ANegativeStoredDayIsLoggedAndTheFirstDayOffered) {
  // The negative count is treated as no rewards collected. Used as it is, it would point before
  // the first button.
  prefs().SetInt("CollectedDay", -4);
  ASSERT_TRUE(Visit(Date(2025, 3, 10)));
  EXPECT_THAT(Usable(), ElementsAre(0));
  EXPECT_TRUE(log->ContainsError("stored \"CollectedDay\" -4 is negative"));
}

// A next day no date can reach would keep the calendar closed for ever.
struct UnreachableCase {
  const char* key;
  int value;
};

TEST_F(DailyRewardTest, AStoredNextDayNoDateGivesIsLoggedAndTheRewardIsDue) {
  // 368 is one past the largest day a collection can store, and 0 and 10000 are years that are
  // refused. The INT_MIN and INT_MAX cases also exercise values on which date arithmetic could
  // overflow.
  const UnreachableCase cases[] = {{"NextDay", 1000000},     {"NextDay", INT_MAX},
                                   {"NextDay", 368},         {"NextDay", INT_MIN},
                                   {"NextDayYear", 1000000}, {"NextDayYear", INT_MAX},
                                   {"NextDayYear", 0},       {"NextDayYear", 10000}};
  for (const UnreachableCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    // Clearing the store also drops the "CollectedDay" left by the previous case, so index 0 is on
    // offer every time. Clearing the log keeps an earlier message from satisfying this case.
    prefs().DeleteAll();
    log->Clear();
    // A valid pair comes first and one key is then overwritten, so the error can only be about
    // that key. The pair itself is due on this date, which is why the log has to be checked as
    // well as the visit.
    prefs().SetInt("NextDay", 69);
    prefs().SetInt("NextDayYear", 2025);
    prefs().SetInt(c.key, c.value);
    ASSERT_TRUE(Visit(Date(2025, 3, 10)));
    EXPECT_TRUE(log->ContainsError("stored \"" + std::string(c.key) + "\" " +
                                   std::to_string(c.value) + " is outside any date"));
    Tap(0);
    EXPECT_FALSE(Visit(Date(2025, 3, 10))) << "collecting stores a real date again";
  }
}

TEST_F(DailyRewardTest, OkayShowsTheAppOpenAdWhenOneIsLoaded) {
  ASSERT_TRUE(world().scenes().LoadNow("Splash"));  // brings the ad manager
  world().RunFor(1.5);
  // This loads the main menu over Splash, so the ad manager has to survive the change of scene for
  // OK to reach it.
  CollectOn(Date(2025, 3, 10));
  world().RunFrame();
  ASSERT_TRUE(host.ads().Showing().has_value());
  EXPECT_EQ(host.ads().Showing()->format, furrow::AdFormat::AppOpen);
}

TEST_F(DailyRewardTest, OkayWithoutAnAdManagerOnlyClosesThePanels) {
  CollectOn(Date(2025, 3, 10));
  world().RunFor(1);
  EXPECT_FALSE(At(kPanel).activeSelf());
  EXPECT_FALSE(host.ads().Showing().has_value());
  EXPECT_FALSE(log->ContainsError("MissingReference"));
}

// A calendar with eight day buttons: the eighth has no reward of its own.
TEST(DailyRewardEightDaysTest, TheEighthDayIsAnUndefinedRewardThatStillAdvances) {
  furrow::ScopedLogCapture log;
  furrow::GameHost host{furrow::GameHostOptions{FURROW_CONTENT_DIR, nullptr, 0.02, "", nullptr}};
  furrow::World& world = host.world();
  host.device().SetDate(Date(2025, 3, 10));
  std::string days;
  std::string buttons;
  // Builds two JSON lists side by side: the button objects and the paths that refer to them. The
  // buttons start disabled, so an interactable one later has been enabled by the calendar.
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Day" + std::to_string(i + 1);
    days +=
        std::string(i ? ", " : "") + R"({"name": ")" + name +
        R"(", "rect": [0, 0, 10, 10], "components": [{"type": "Button", "interactable": false}]})";
    buttons += std::string(i ? ", " : "") + "\"/Calendar/Panel/" + name + "\"";
  }
  const std::string scene = R"({"format": 1, "objects": [{"name": "Calendar", "components": [
      {"type": "DailyReward", "RewardsPanel": "/Calendar/Panel", "congrulation": "/Calendar/Done",
       "CoinsText": "/Calendar/Done", "dayRewardButton": [)" +
                            buttons + R"(]}], "children": [
      {"name": "Panel", "active": false, "rect": [0, 0, 10, 10], "components": [{"type": "Image"}],
       "children": [)" + days +
                            R"(]},
      {"name": "Done", "active": false, "rect": [0, 0, 10, 10],
       "components": [{"type": "Image"}, {"type": "Text", "text": "as it was"}]}]}]})";
  furrow::SceneLoader loader(FURROW_CONTENT_DIR);
  auto desc = loader.ReadSceneText(scene, "eight-days.json");
  furrow::SceneBuilder(world).BuildScene(*desc);
  // Seven collected rewards point at index 7, the eighth button. With seven buttons the same count
  // would start the calendar again.
  world.prefs().SetInt("CollectedDay", 7);
  world.prefs().SetInt("TotalCoins", 40);

  DailyReward& calendar = *world.Find("/Calendar")->GetComponent<DailyReward>();
  ASSERT_TRUE(calendar.ShowReward());
  furrow::Button& eighth = *world.Find("/Calendar/Panel/Day8")->GetComponent<furrow::Button>();
  EXPECT_TRUE(eighth.interactable);
  ASSERT_TRUE(eighth.Click());
  EXPECT_TRUE(log->ContainsError("Undefined Reward"));
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 40);
  // The text keeps the scene's value and the balance keeps its 40 coins, yet the panel opens and
  // the day advances, so an unknown reward cannot block the calendar.
  EXPECT_EQ(world.Find("/Calendar/Done")->GetComponent<furrow::Text>()->text, "as it was");
  EXPECT_TRUE(world.Find("/Calendar/Done")->activeSelf());
  EXPECT_EQ(world.prefs().GetInt("NextDay"), 70);
  EXPECT_EQ(world.prefs().GetInt("CollectedDay"), 8);

  host.device().SetDate(Date(2025, 3, 11));
  ASSERT_TRUE(calendar.ShowReward());
  // Eight collected rewards equal the number of buttons, so opening the calendar on a due day
  // resets the count to 0 and offers the first day.
  EXPECT_EQ(world.prefs().GetInt("CollectedDay"), 0);
  EXPECT_TRUE(world.Find("/Calendar/Panel/Day1")->GetComponent<furrow::Button>()->interactable);
}

}  // namespace
