/*
 * Checks which analytics events the sender component emits and what it logs while doing so. The
 * fixture wraps a sink in a simulated SDK, makes that SDK current, and only then adds the sender
 * to a world, so an event runs from a sender method through the SDK to the sink, where the tests
 * read its name. The current SDK is shared state that outlives a test, so the tests that install
 * one set it back to null. The last two tests do without the fixture: one waits for the dependency
 * check, the other clicks through the game's menu scenes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analytics/fire_base_analytics_manager.h"
#include "app/game_host.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "gameplay/game_manger.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/dependency_status.h"
#include "platform/analytics/failing_analytics_sink.h"
#include "platform/analytics/recording_analytics_sink.h"
#include "platform/analytics/simulated_analytics_sdk.h"
#include "platform/device/local_date.h"
#include "platform/device/simulated_device.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// A sender on an object of its own, with the SDK delivering to `sink`.
class SenderTest : public ::testing::Test {
 protected:
  // May be called again inside a test: it makes a new SDK, object and sender and moves `sdk` and
  // `sender` to them, while `sink` stays the recorder that SetUp installed. The SDK has to be
  // current before the component is added, because nothing here hands it to the sender directly.
  void Install(std::shared_ptr<furrow::AnalyticsSink> to) {
    sdk = std::make_shared<furrow::SimulatedAnalyticsSdk>(std::move(to));
    sdk->SetCheckDelay(1h);  // the check is still running while the events go out
    furrow::AnalyticsSdk::SetCurrent(sdk);
    sender = &world.CreateObject("Analytics").AddComponent<FireBaseAnalyticsManager>();
    world.RunFrame();
  }
  void SetUp() override { Install(sink); }
  // Without this the next test in the process would start with this test's SDK and sink still
  // current.
  void TearDown() override { furrow::AnalyticsSdk::SetCurrent(nullptr); }

  // The lines written at `level` since the capture began.
  std::vector<std::string> Lines(furrow::LogLevel level) {
    std::vector<std::string> lines;
    for (const furrow::LogLine& line : log->Lines())
      if (line.level == level) lines.push_back(line.text);
    return lines;
  }
  std::vector<std::string> ErrorLines() { return Lines(furrow::LogLevel::Error); }

  // Members are destroyed in reverse order, so the capture, declared before the world, is still
  // there while the world is torn down.
  furrow::ScopedLogCapture log;
  furrow::World world;
  std::shared_ptr<furrow::RecordingAnalyticsSink> sink =
      std::make_shared<furrow::RecordingAnalyticsSink>();
  std::shared_ptr<furrow::SimulatedAnalyticsSdk> sdk;
  // Borrowed from the world that holds the component, and valid only while that world lives.
  FireBaseAnalyticsManager* sender = nullptr;
};

// One row per sender method: the method's name, the event the sink should receive and the line the
// log should hold.
struct Operation {
  const char* method;
  const char* event;  // with nothing stored
  const char* line;
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"LevelStartAnalyticsWheatMode", "LevelStart 1", "LevelStart 1"},
      {"LevelCompleteAnalyticsWheatMode", "LevelComplete 1", "LevelComplete 1"},
      {"LevelStartAnalyticsPumpkinMode", "LevelStart 1", "LevelStart 1"},
      {"LevelCompleteAnalyticsPumpkinMode", "LevelComplete 1", "LevelComplete 1"},
      {"PauseAnalytics", "Game Paused", "Game Paused"},
      {"ResumeAnalytics", "Game Resumed", "Game Resumed"},
      {"BackToMainMenuAnalytics", "Back To Main Menu", "Back To Main Menu"},
  };
  return operations;
}

// Goes through the type's method table by name, so a test can be driven by a table of strings. The
// name must be one the type knows, since the lookup's result is called straight away.
void Call(FireBaseAnalyticsManager& sender, const std::string& method) {
  sender.type()->FindMethod(method)->call(sender, {});
}

TEST_F(SenderTest, EachOperationSendsItsEventBeforeTheCheckEndsAndLogsItsLine) {
  for (const Operation& op : Operations()) {
    // The log is emptied for each row because the check below wants exactly one Info line; the
    // sink is left to grow, so its size is compared with the count taken before the call.
    log->Clear();
    const std::size_t sent = sink->Names().size();
    Call(*sender, op.method);
    // An ASSERT, so that back() below is read only when this call really added an event.
    ASSERT_EQ(sink->Names().size(), sent + 1) << op.method;
    EXPECT_EQ(sink->Names().back(), op.event) << op.method;
    // An event is news, not a fault.
    EXPECT_THAT(Lines(furrow::LogLevel::Info), ElementsAre(op.line)) << op.method;
    EXPECT_THAT(ErrorLines(), IsEmpty()) << op.method;
  }
}

// A level event carries the level being played (stored from 0, told from 1) in either mode;
// the counters named for the modes, which nothing writes, are not read.
struct StoredCase {
  // Written to the preferences before the call; a key left out stands for a counter that was never
  // saved.
  std::map<std::string, int> stored;
  const char* method;
  const char* event;
};

TEST_F(SenderTest, LevelEventsCarryTheLevelBeingPlayed) {
  // A stored 4 must be sent as 5. With only WheatModeLevels 4 and Level 9 stored, the level counts
  // as 0 and is sent as 1. The last row stores the largest 32-bit int, so adding one has to happen
  // in a wider type to give 2147483648 instead of overflowing.
  const std::vector<StoredCase> cases = {
      {{{"LevelNumberCottonMode", 1}}, "LevelStartAnalyticsWheatMode", "LevelStart 2"},
      {{{"LevelNumberCottonMode", 4}}, "LevelCompleteAnalyticsWheatMode", "LevelComplete 5"},
      {{{"LevelNumberCottonMode", 4}}, "LevelCompleteAnalyticsPumpkinMode", "LevelComplete 5"},
      {{{"WheatModeLevels", 4}, {"Level", 9}}, "LevelStartAnalyticsWheatMode", "LevelStart 1"},
      {{{"LevelNumberCottonMode", 2147483647}},
       "LevelStartAnalyticsPumpkinMode",
       "LevelStart 2147483648"},
  };
  for (const StoredCase& c : cases) {
    // Clears the previous row's counters; the row without LevelNumberCottonMode would otherwise
    // read the 4 left by the row before it.
    world.prefs().DeleteAll();
    for (const auto& [key, value] : c.stored) world.prefs().SetInt(key, value);
    log->Clear();
    Call(*sender, c.method);
    EXPECT_EQ(sink->Names().back(), c.event) << c.method;
    EXPECT_THAT(Lines(furrow::LogLevel::Info), ElementsAre(c.event)) << c.method;
  }
}

// NEXT on the last level's complete panel returns to the menu: no "LevelStart 16" for a level
// the game does not have.
TEST_F(SenderTest, NoLevelStartIsSentPastTheLastLevel) {
  furrow::GameObject& holder = world.CreateObject("GameManager");
  holder.SetActive(false);  // its Awake needs a level scene; only its level list is read here
  GameManger& manager = holder.AddComponent<GameManger>();
  // Two levels make 0 and 1 the only stored values with a level behind them: 1 is sent as
  // "LevelStart 2", while 2 is past the end and must leave the sink's count unchanged.
  manager.gameplayLevels.resize(2);
  GameManger::instance = &manager;
  world.prefs().SetInt("LevelNumberCottonMode", 1);
  sender->LevelStartAnalyticsWheatMode();
  EXPECT_EQ(sink->Names().back(), "LevelStart 2");
  world.prefs().SetInt("LevelNumberCottonMode", 2);
  const std::size_t sent = sink->Names().size();
  sender->LevelStartAnalyticsWheatMode();
  EXPECT_EQ(sink->Names().size(), sent);
  // The static pointer would outlive the manager, which goes with the fixture's world. The checks
  // above are EXPECTs, so a failed one still reaches this line.
  GameManger::instance = nullptr;
}

TEST_F(SenderTest, CustomTextIsSentAsItIs) {
  // The two leading spaces and the trailing one must arrive too, which shows that the text is not
  // trimmed.
  sender->CustomAnalytics("  Share Clicked ");
  EXPECT_THAT(sink->Names(), ElementsAre("  Share Clicked "));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(SenderTest, WhenTheSdkCannotSendOnlyCustomTextCatchesTheFailure) {
  // Replaces the fixture's SDK and sender, so the calls below go to the sink that fails and not to
  // `sink`.
  Install(std::make_shared<furrow::FailingAnalyticsSink>());
  EXPECT_NO_THROW(sender->CustomAnalytics("Share Clicked"));
  EXPECT_THAT(ErrorLines(), ElementsAre("String Not Sent"));

  // Drops "String Not Sent", so the final check covers just the two calls that throw: they pass
  // the error to the caller and log nothing at Error level.
  log->Clear();
  EXPECT_THROW(sender->LevelStartAnalyticsWheatMode(), furrow::AnalyticsError);
  EXPECT_THROW(sender->PauseAnalytics(), furrow::AnalyticsError);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(SenderTest, TheLatestSenderIsRegisteredAndKeptAcrossSceneLoads) {
  EXPECT_EQ(FireBaseAnalyticsManager::instance.Get(), sender);
  // Adding the component is enough to take over the registration; no frame runs before the check.
  FireBaseAnalyticsManager& second =
      world.CreateObject("Analytics2").AddComponent<FireBaseAnalyticsManager>();
  EXPECT_EQ(FireBaseAnalyticsManager::instance.Get(), &second);
  world.ClearScene();
  EXPECT_EQ(FireBaseAnalyticsManager::instance.Get(), &second);
  // The first sender's object also survives the scene being cleared, although it is no longer the
  // registered one.
  EXPECT_NE(world.Find("/Analytics"), nullptr);
}

// The dependency check ends on the SDK's thread; its completion only writes to the log.
TEST(SenderCheckTest, TheCheckEndsWithALogLineForItsStatus) {
  struct Case {
    furrow::DependencyStatus status;
    furrow::LogLevel level;
    const char* text;
  };
  for (const Case& c : {Case{furrow::DependencyStatus::Available, furrow::LogLevel::Info,
                             "Analytics dependencies are available"},
                        Case{furrow::DependencyStatus::UnavailableMissing, furrow::LogLevel::Error,
                             "Could not resolve all analytics dependencies: UnavailableMissing"}}) {
    furrow::ScopedLogCapture log;
    auto sdk = std::make_shared<furrow::SimulatedAnalyticsSdk>(
        std::make_shared<furrow::RecordingAnalyticsSink>());
    // Status and delay are set before the SDK is made current, so the check cannot start with the
    // defaults.
    sdk->SetDependencyStatus(c.status);
    sdk->SetCheckDelay(1ms);
    furrow::AnalyticsSdk::SetCurrent(sdk);
    {
      // The world lives only in this block and may be gone when the check ends, so the completion
      // must not rely on the sender or its world.
      furrow::World world;
      world.CreateObject("Analytics").AddComponent<FireBaseAnalyticsManager>();
      world.RunFrame();
    }
    // The line comes from another thread, so the log is polled: up to 1000 tries with 5 ms between
    // them, about five seconds, ending early once the line is seen.
    bool found = false;
    for (int tries = 0; tries < 1000 && !found; ++tries) {
      for (const furrow::LogLine& line : log->Lines())
        found = found || (line.level == c.level && line.text == c.text);
      if (!found) std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(found) << c.text;
    furrow::AnalyticsSdk::SetCurrent(nullptr);
  }
}

// The splash scene brings the persistent sender; the main menu's controls send through theirs.
TEST(MenuAnalyticsTest, TheMenusControlsSendTheirEvents) {
  furrow::ScopedLogCapture log;
  furrow::GameHost host{furrow::GameHostOptions{FURROW_CONTENT_DIR, nullptr, 0.02, "", nullptr}};
  furrow::World& world = host.world();
  // A fixed date keeps the menu independent of the real clock. 10 March is day 69 of 2025, one
  // short of the 70 stored under NextDay.
  host.device().SetDate(*furrow::LocalDate::FromYmd(2025, 3, 10));
  world.prefs().SetInt("NextDay", 70);
  world.prefs().SetInt("NextDayYear", 2025);
  ASSERT_TRUE(world.scenes().LoadNow("Splash"));
  world.RunFrame();
  FireBaseAnalyticsManager* persistent = FireBaseAnalyticsManager::instance.Get();
  ASSERT_NE(persistent, nullptr);
  ASSERT_TRUE(world.scenes().LoadNow("MainMenu"));
  world.RunFrame();
  EXPECT_EQ(FireBaseAnalyticsManager::instance.Get(), persistent);

  // An ASSERT inside a lambda leaves only the lambda, so after a failed click the test goes on to
  // the next one. The frame lets the menu react before the following path is looked up.
  auto click = [&](const std::string& path) {
    ASSERT_TRUE(world.Find(path)->GetComponent<furrow::Button>()->Click()) << path;
    world.RunFrame();
  };
  click("/Canvas/MainMenuPanel/Rate");
  click("/Canvas/MainMenuPanel/Play");
  click("/ModeCanvas/Back");
  click("/Canvas/MainMenuPanel/Play");
  click("/ModeCanvas/Modes/CottonMode");
  click("/ModeCanvas/Play");
  // ElementsAre allows no extra entries: six clicks give three events, so at least three of them
  // must send nothing. The level is 1 because no level number was stored.
  EXPECT_THAT(host.analyticsEvents().Names(),
              ElementsAre("Rate Clicked", "Back To Main Menu", "LevelStart 1"));
}

}  // namespace
