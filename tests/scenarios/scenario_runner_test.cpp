#include "app/scenario_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/scenario_script.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace furrow {
namespace {

// Counts what reaches it, so scenarios can observe bindings and trigger events.
class ScenarioProbe : public Behaviour {
 public:
  static void Describe(TypeBuilder<ScenarioProbe>& type) {
    type.Field("count", &ScenarioProbe::count)
        .Field("inside", &ScenarioProbe::inside)
        .Method("Add", &ScenarioProbe::Add);
  }
  void Add(int n) { count += n; }
  void OnTriggerEnter(Collider&) override { ++inside; }
  void OnTriggerExit(Collider&) override { --inside; }
  int count = 0;
  int inside = 0;
};
const TypeInfo& probeType = RegisterType<ScenarioProbe>("ScenarioProbe");

const std::string kFixtures = std::string(FURROW_TEST_DIR) + "/scenarios/fixtures";

struct Outcome {
  int failures;
  std::string output;
};

Outcome RunText(const std::string& text) {
  std::ostringstream out;
  ScenarioRunner runner(FURROW_CONTENT_DIR, out);
  int failures = runner.Run(ParseScenario(text, kFixtures + "/inline.scenario"));
  return {failures, out.str()};
}

TEST(ScenarioRunnerTest, CommandsActAndCheckAgainstASmallScene) {
  Outcome o = RunText(R"(# every command that needs no game content
fresh
pref TotalCoins 40
expect-pref TotalCoins 40
expect-no-pref CarID
load small.json
expect-text /Canvas/Label Plough the field
expect-active /Canvas/Hidden no
expect-active /Canvas/Label yes
expect-clickable /Canvas/Okay no
set /Canvas/Okay Button interactable true
expect-clickable /Canvas/Okay yes
click /Canvas/Okay
call /Probe ScenarioProbe Add 2
expect-field /Probe ScenarioProbe count 3
expect-fill /Canvas/Bar 0.25
expect-volume /Music 0.5
enter /Cart /Gate
expect-field /Gate ScenarioProbe inside 1
leave /Cart /Gate
expect-field /Gate ScenarioProbe inside 0
timescale 0.5
step 1
frames 3
network none
date 2026-12-31
ads furrow-test-banner fail No fill today
ads furrow-test-banner latency 2
ads furrow-test-banner close-early
expect-ad interstitial hidden
expect-no-log no such line
)");
  EXPECT_EQ(o.failures, 0) << o.output;
}

struct FailureCase {
  const char* name;
  const char* line;      // the scenario's second line, after "load small.json"
  const char* expected;  // part of the report
};

class ScenarioFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ScenarioFailureTest, IsReportedWithFileAndLine) {
  Outcome o =
      RunText(std::string("load small.json\n") + GetParam().line + "\nexpect-pref Never 1\n");
  std::string where = kFixtures + "/inline.scenario:2: ";
  EXPECT_NE(o.output.find(where + GetParam().expected), std::string::npos) << o.output;
  EXPECT_GE(o.failures, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioFailureTest,
    ::testing::Values(
        FailureCase{"unknownCommand", "plough /Field", "unknown command \"plough\""},
        FailureCase{"unknownPath", "click /Canvas/Nope", "no object at \"/Canvas/Nope\""},
        FailureCase{"unknownComponent", "call /Probe Tractor Add 1", "/Probe has no Tractor"},
        FailureCase{"unknownField", "set /Probe ScenarioProbe colour 1",
                    "ScenarioProbe has no field \"colour\""},
        FailureCase{"unknownMethod", "call /Probe ScenarioProbe Take",
                    "ScenarioProbe has no method \"Take\""},
        FailureCase{"wrongArity", "expect-active /Probe",
                    "'expect-active' takes 2 arguments, got 1"},
        FailureCase{"notClickable", "click /Canvas/Okay", "/Canvas/Okay is not clickable"},
        FailureCase{"text", "expect-text /Canvas/Label Sow the field",
                    "expected text \"Sow the field\" on /Canvas/Label, got \"Plough the field\""},
        FailureCase{"field", "expect-field /Probe ScenarioProbe count 4",
                    "expected ScenarioProbe.count = 4, got 0"},
        FailureCase{"active", "expect-active /Canvas/Hidden yes", "/Canvas/Hidden is not active"},
        FailureCase{"scene", "expect-scene GamePlay", "expected scene GamePlay, got Small"},
        FailureCase{"log", "expect-log a line nobody wrote",
                    "expected a log line containing \"a line nobody wrote\""},
        FailureCase{"event", "expect-event Game Paused",
                    "expected the analytics event \"Game Paused\""},
        FailureCase{"badNumber", "step soon", "\"soon\" is not a number"},
        FailureCase{"badDate", "date 2026-02-30", "\"2026-02-30\" is not a date"},
        FailureCase{"player", "drive-to /Gate", "$player: no vehicle has been spawned"},
        FailureCase{"prefBeyondInt", "pref TotalCoins 1e10", "\"1e10\" is out of range"},
        FailureCase{"expectedPrefBeyondInt", "expect-pref TotalCoins -2147483649",
                    "\"-2147483649\" is out of range"},
        FailureCase{"prefNotWhole", "pref TotalCoins 2.5", "\"2.5\" is not a whole number"},
        FailureCase{"framesBeyondInt", "frames 1e10", "\"1e10\" is out of range"},
        FailureCase{"callArgumentBeyondInt", "call /Probe ScenarioProbe Add 4294967296",
                    "\"4294967296\" is out of range"},
        FailureCase{"stepTooLong", "step 1e300", "step takes at most a day"},
        FailureCase{"driveLimitTooLong", "drive-to /Gate 1e300", "drive-to gives up after"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioRunnerTest, AFailedExpectationDoesNotEndTheScenarioButAMistakeDoes) {
  Outcome o =
      RunText("load small.json\nexpect-pref A 1\nexpect-pref B 1\nnonsense\nexpect-pref C 1\n");
  EXPECT_EQ(o.failures, 3) << o.output;
  EXPECT_NE(o.output.find(":3: expected B=1"), std::string::npos);
  EXPECT_EQ(o.output.find(":5:"), std::string::npos) << "nothing runs after a mistake";
}

// A file starts from the state of a new process, whatever the one before it left in statics
// (here the garage's browsed vehicle).
TEST(ScenarioRunnerTest, EachFileStartsAsANewProcess) {
  std::ostringstream out;
  ScenarioRunner runner(FURROW_CONTENT_DIR, out);
  EXPECT_EQ(runner.RunFile(kFixtures + "/leaves_garage_on_vehicle_three.scenario"), 0) << out.str();
  EXPECT_EQ(runner.RunFile(kFixtures + "/opens_garage_fresh.scenario"), 0) << out.str();
}

// Every scenario of the game under tests/scenarios passes.
std::vector<std::string> ScenarioFiles() {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(FURROW_TEST_DIR) + "/scenarios"))
    if (entry.path().extension() == ".scenario") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

class GameScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GameScenarioTest, Passes) {
  std::ostringstream out;
  ScenarioRunner runner(FURROW_CONTENT_DIR, out);
  EXPECT_EQ(runner.RunFile(GetParam()), 0) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Files, GameScenarioTest, ::testing::ValuesIn(ScenarioFiles()),
                         [](const auto& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GameScenarioTest);

}  // namespace
}  // namespace furrow
