/*
 * Tests the simulated analytics SDK together with its sinks. An event goes from LogEvent to the
 * sink the SDK was built with: the recording sink keeps it in memory for the test to read, the
 * file sink writes a line of JSON that the test parses back, and a sink that fails makes the call
 * throw. The dependency check runs apart from events and reports on a thread of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/dependency_status.h"
#include "platform/analytics/failing_analytics_sink.h"
#include "platform/analytics/json_lines_analytics_sink.h"
#include "platform/analytics/recording_analytics_sink.h"
#include "platform/analytics/simulated_analytics_sdk.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;

// The process id keeps test processes that run at the same time apart. A leftover file is removed
// because the sink appends and old lines would be counted; removing a file that does not exist is
// no error.
std::filesystem::path TempFile(const std::string& name) {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("furrow-platform-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove(path);
  return path;
}

TEST(AnalyticsSdkCheck, CompletesOffTheCallersThreadWithTheScriptedStatus) {
  for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                  DependencyStatus::UnavailableUpdating}) {
    SimulatedAnalyticsSdk sdk(std::make_shared<RecordingAnalyticsSink>());
    sdk.SetDependencyStatus(status);
    sdk.SetCheckDelay(1ms);
    // Carries the status and the id of the reporting thread back to the test. The bounded wait
    // below turns a check that never reports into a failure instead of a hang.
    std::promise<std::pair<DependencyStatus, std::thread::id>> result;
    sdk.CheckAndFixDependencies([&](DependencyStatus s) {
      result.set_value({s, std::this_thread::get_id()});
    });
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    auto [reported, thread] = future.get();
    EXPECT_EQ(reported, status);
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

TEST(AnalyticsSdkCheck, EventsGoOutBeforeTheCheckEndsAndAnUnfinishedCheckNeverCompletes) {
  auto sink = std::make_shared<RecordingAnalyticsSink>();
  // Lives outside the block, so it is still there while the SDK is being destroyed and can be read
  // afterwards.
  std::atomic<bool> completed = false;
  {
    SimulatedAnalyticsSdk sdk(sink);
    // An hour cannot pass within the test, so the event must go out while the check is pending,
    // and the SDK's destruction at the end of the block must abandon the wait instead of sitting
    // it out.
    sdk.SetCheckDelay(1h);
    sdk.CheckAndFixDependencies([&](DependencyStatus) { completed = true; });
    sdk.LogEvent("LevelStart 1");
  }
  EXPECT_THAT(sink->Names(), ElementsAre("LevelStart 1"));
  EXPECT_FALSE(completed);
}

TEST(AnalyticsSdkCheck, StatusesHavePrintableNames) {
  EXPECT_EQ(DependencyStatusName(DependencyStatus::Available), "Available");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableUpdating), "UnavailableUpdating");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
}

TEST(AnalyticsSinks, TheFileSinkAppendsOneJsonObjectPerLine) {
  const std::filesystem::path path = TempFile("events.jsonl");
  {
    SimulatedAnalyticsSdk sdk(std::make_shared<JsonLinesAnalyticsSink>(path.string()));
    sdk.LogEvent("Game Paused");
    sdk.LogEvent("LevelComplete 5");
  }
  // A second sink on the same path must add to the two lines already there. The event is built by
  // hand, so its time can be compared exactly, and its name holds the characters that JSON has to
  // escape.
  JsonLinesAnalyticsSink(path.string()).Send({"quote \" and \\ kept", 12.5});
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "Game Paused");
  EXPECT_EQ(lines[1]["name"], "LevelComplete 5");
  EXPECT_GT(lines[0]["time"].get<double>(), 1.6e9);  // seconds since the epoch
  EXPECT_EQ(lines[2]["name"], "quote \" and \\ kept");
  EXPECT_EQ(lines[2]["time"], 12.5);
  std::filesystem::remove(path);
}

TEST(AnalyticsSinks, TheFileSinkMovesAFullFileAsideSoTwoFilesHoldAtMostTwiceTheCap) {
  const std::filesystem::path path = TempFile("bounded.jsonl");
  const std::filesystem::path older = path.string() + ".1";
  // TempFile() clears just the main path, so a leftover of the moved file has to be removed here.
  std::filesystem::remove(older);
  constexpr std::uintmax_t kCap = 200;
  JsonLinesAnalyticsSink sink(path.string(), kCap);
  // The names alone take 15 characters or more, so 100 events write over 1500 bytes and pass the
  // cap of 200 several times. The size is checked after each send, not just at the end.
  for (int i = 0; i < 100; ++i) {
    sink.Send({"LevelComplete " + std::to_string(i), 12.5});
    EXPECT_LE(std::filesystem::file_size(path), kCap) << i;
  }
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(older), kCap);
  // The newest events are kept whole: the last in the file, the one before it last in the older.
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(nlohmann::json::parse(lines.back())["name"], "LevelComplete 99");
  // The file holds the last events without gaps, so the older one must end right before them: with
  // 3 lines here, events 97 to 99, it ends with 96.
  const std::size_t inFile = lines.size();
  std::ifstream olderIn(older);
  std::string olderLast;
  for (std::string line; std::getline(olderIn, line);) olderLast = line;
  EXPECT_EQ(nlohmann::json::parse(olderLast)["name"],
            "LevelComplete " + std::to_string(99 - inFile));
  std::filesystem::remove(path);
  std::filesystem::remove(older);
}

TEST(AnalyticsSinks, AnUnwritableFileOrAFailingSinkMakesLogEventThrow) {
  // Building the sink on a directory that does not exist does not throw; the failure shows when an
  // event is logged.
  SimulatedAnalyticsSdk toNowhere(
      std::make_shared<JsonLinesAnalyticsSink>("/nonexistent-dir/furrow/events.jsonl"));
  EXPECT_THROW(toNowhere.LogEvent("Game Resumed"), AnalyticsError);
  SimulatedAnalyticsSdk failing(std::make_shared<FailingAnalyticsSink>("offline"));
  EXPECT_THROW(failing.LogEvent("Back To Main Menu"), AnalyticsError);
}

TEST(AnalyticsSdkAccess, TheDefaultSdkAcceptsEventsAndCanBeReplaced) {
  EXPECT_NO_THROW(AnalyticsSdk::Current()->LogEvent("default"));
  auto sink = std::make_shared<RecordingAnalyticsSink>();
  auto sdk = std::make_shared<SimulatedAnalyticsSdk>(sink);
  AnalyticsSdk::SetCurrent(sdk);
  AnalyticsSdk::Current()->LogEvent("installed");
  // Null takes the installed SDK out again, so it does not stay current for later tests. The sink
  // saw neither the "default" event nor anything else from before the installation.
  AnalyticsSdk::SetCurrent(nullptr);
  EXPECT_NE(AnalyticsSdk::Current(), sdk);
  EXPECT_THAT(sink->Names(), ElementsAre("installed"));
}

}  // namespace
}  // namespace furrow
