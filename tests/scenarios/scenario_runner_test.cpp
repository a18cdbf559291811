/*
 * Runs scenario scripts through ScenarioRunner and checks the failure count it returns and the
 * text it writes. RunText feeds an inline script to a new runner; the parameterised failure suite
 * uses it to tie one mistake or failed check to its line and message, while the game's own
 * .scenario files go from disk through RunFile. The inline scripts mostly act on small.json, where
 * ScenarioProbe, a component registered here during static initialisation, gives commands fields
 * to read and methods to call. The last tests cover paths that are not regular files and a
 * byte-order mark before the first command.
 */
#include "app/scenario_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/scenario_commands.h"
#include "app/scenario_script.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/dependency_status.h"
#include "platform/android/java_bridge.h"
#include "platform/device/device.h"

namespace furrow {
namespace {

// Counts what reaches it, so scenarios can observe bindings and trigger events, and reaches the
// outside world the way game code does.
class ScenarioProbe : public Behaviour {
 public:
  // The strings are the names that scripts write in expect-field and call, so renaming one breaks
  // the scripts below. A RuntimeField can be read by expect-field but is not for a scene file to
  // set.
  static void Describe(TypeBuilder<ScenarioProbe>& type) {
    type.Field("count", &ScenarioProbe::count)
        .Field("inside", &ScenarioProbe::inside)
        .RuntimeField("started", &ScenarioProbe::started)
        .Method("Add", &ScenarioProbe::Add)
        .Method("AddScaled", &ScenarioProbe::AddScaled)
        .Method("Send", &ScenarioProbe::Send)
        .Method("Check", &ScenarioProbe::Check)
        .Method("Share", &ScenarioProbe::Share)
        .Method("Quit", &ScenarioProbe::Quit);
  }
  // This tells load from load-and-start: after the first the script expects started to be false,
  // after the second true.
  void Start() override { started = true; }
  void Add(int n) { count += n; }
  // The product is cut toward zero, so 2 scaled by 1.5 adds 3, and 1 scaled by 1.5 would add 1.
  void AddScaled(int n, float scale) { count += static_cast<int>(static_cast<float>(n) * scale); }
  void Send(const std::string& name) { AnalyticsSdk::Current()->LogEvent(name); }
  void Check() {
    // The status comes back through the callback, so a script runs wait-dependency before it looks
    // for the logged line.
    AnalyticsSdk::Current()->CheckAndFixDependencies([](DependencyStatus status) {
      Log::Info("probe check: " + std::string(DependencyStatusName(status)));
    });
  }
  // The result is dropped; the lookup itself is what expect-java finds, as "class
  // android.content.Intent".
  void Share() { JavaBridge::Current()->FindClass("android.content.Intent"); }
  void Quit() { Device::Current()->Quit(); }
  // A balance, not a total: one enter gives 1 and the matching leave brings it back to 0.
  void OnTriggerEnter(Collider&) override { ++inside; }
  void OnTriggerExit(Collider&) override { --inside; }
  int count = 0;
  int inside = 0;
  bool started = false;
};
// The initialiser registers the type before main runs, so a scene that names "ScenarioProbe" can
// be loaded by the first test. The reference itself is not read afterwards.
const TypeInfo& probeType = RegisterType<ScenarioProbe>("ScenarioProbe");

const std::string kFixtures = std::string(FURROW_TEST_DIR) + "/scenarios/fixtures";

// The output is kept beside the count so that a failing test can print which lines went wrong.
struct Outcome {
  int failures;
  std::string output;
};

// The path given to the parser is the one failures are reported under, as in "inline.scenario:2:
// ". The runner is new for each call, and its output is copied out before it goes.
Outcome RunText(const std::string& text) {
  std::ostringstream out;
  ScenarioRunner runner(FURROW_CONTENT_DIR, out);
  int failures = runner.Run(ParseScenario(text, kFixtures + "/inline.scenario"));
  return {failures, out.str()};
}

// Every command that needs no level content, each doing or finding what it should.
TEST(ScenarioRunnerTest, CommandsActAndCheckAgainstASmallScene) {
  // The script is one run, so each line works on what earlier ones left. The count of 6 is 2 from
  // Add and 3 from AddScaled, which leaves 1 for the click. The cart stands at (1, 0, 2) turned 90
  // degrees about y, which carries its local x to world minus z, so a wheel at local x 0.5 is
  // expected at (1, 0, 1.5). After the second mark the clips count as not played, because a mark
  // limits those checks to what follows it. A line put in the middle can change what later lines
  // see.
  Outcome o = RunText(R"(fresh
pref TotalCoins 40
expect-pref TotalCoins 40
expect-no-pref CarID
load small.json
expect-field /Probe ScenarioProbe started false
load-and-start small.json
expect-field /Probe ScenarioProbe started true
expect-scene Small
expect-text /Canvas/Label Plough the field
expect-text /Canvas/Label "Plough the field"
expect-active /Canvas/Label yes
expect-active /Canvas/Hidden no
set-active /Canvas/Hidden yes
expect-active /Canvas/Hidden yes
expect-clickable /Canvas/Okay no
set /Canvas/Okay Button interactable true
expect-clickable /Canvas/Okay yes
click /Canvas/Okay
call /Probe ScenarioProbe Add 2
call /Probe ScenarioProbe AddScaled 2 1.5
expect-field /Probe ScenarioProbe count 6
expect-enabled /Probe ScenarioProbe yes
enable /Probe ScenarioProbe no
expect-enabled /Probe ScenarioProbe no
enable /Probe ScenarioProbe yes
expect-fill /Canvas/Bar 0.25
expect-volume /Music 0.5
expect-position /Cart 1 0 2
expect-rotation /Cart 0 90 0
expect-position /Cart/Wheel 1 0 1.5
expect-local-position /Cart/Wheel 0.5 0 0
expect-local-rotation /Cart/Wheel 0 0 0 0.1
capture parked /Cart
expect-position /Cart $parked
expect-rotation /Cart $parked 0.5
enter /Cart /Gate
expect-field /Gate ScenarioProbe inside 1
leave /Cart /Gate
expect-field /Gate ScenarioProbe inside 0
mark
call /Flag Animation Play Wave
call /Music AudioSource Play
expect-played /Flag Wave
expect-played /Music tune
expect-not-played /Music drums
mark
expect-not-played /Flag Wave
expect-not-played /Music tune
expect-sky sky_fixture
expect-audio-paused no
expect-control-mode touch
timescale 0.5
expect-timescale 0.5
step 1
frames 3
timescale 1
expect-field /Ads AdsManger isAdInitialized true
expect-field /Ads AdsManger idCountInter 0
expect-field /Ads AdsManger rewardedVideo _100Gems
ads inter-a on-screen 5
step 1
mark
call /Ads AdsManger ShowInterstitial
frames 2
expect-sdk show inter-a
expect-sdk opened inter-a
expect-ad interstitial shown
ads close
frames 2
expect-sdk closed
expect-ad interstitial hidden
ads inter-a show-fail Not now
ads inter-b show-fail Not now
step 2
call /Ads AdsManger ShowInterstitial
frames 2
expect-sdk show-failed
expect-ad interstitial hidden
expect-ad banner hidden
analytics status UnavailableMissing
call /Probe ScenarioProbe Check
wait-dependency
expect-log probe check: UnavailableMissing
call /Probe ScenarioProbe Send "Level done"
expect-event Level done
analytics fail no service
call /Probe ScenarioProbe Send Lost
expect-log-count 1 no service
analytics send
call /Probe ScenarioProbe Share
expect-java class android.content.Intent
call /Probe ScenarioProbe Quit
expect-quit-count 1
expect-sleep-timeout never
network none
date 2026-12-31
ads furrow-test-banner fail No fill today
ads furrow-test-banner fill
ads furrow-test-banner latency 2
ads furrow-test-banner throw load
ads furrow-test-banner close-early
ads furrow-test-banner show-fail Not now
expect-log no service
expect-no-log no such line
)");
  // The count alone would not say which of the many lines failed, so the runner's output goes into
  // the message.
  EXPECT_EQ(o.failures, 0) << o.output;
}

// One bad script and the message it must give. The name becomes part of the test's name, so it has
// to be unique within its suite and made of letters, digits or underscores.
struct FailureCase {
  const char* name;
  const char* lines;  // the scenario from its second line, after "load-and-start small.json"
  int line;           // the line reported
  // This is matched directly after the file and line, so it must be how the message begins, but it
  // may stop early, as "drive-to gives up after" does.
  const char* expected;
};

// Both lists below, Mistakes and Checks, run through this one fixture and the single test body
// under it.
class ScenarioFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ScenarioFailureTest, IsReportedWithFileAndLine) {
  Outcome o = RunText(std::string("load-and-start small.json\n") + GetParam().lines + "\n");
  std::string where = kFixtures + "/inline.scenario:" + std::to_string(GetParam().line) + ": ";
  EXPECT_NE(o.output.find(where + GetParam().expected), std::string::npos) << o.output;
  // At least one, not exactly one, since the text check above already ties the wanted failure to
  // its line.
  EXPECT_GE(o.failures, 1);
}

// Lines the runner cannot carry out: unknown names, wrong argument counts, values of the wrong
// kind or outside their range. The numbers sit at edges: -2147483649 is one below the smallest
// int, and 4294967296 is 2 to the 32nd, which would turn into 0 if it were cut to 32 bits. No
// vehicle exists in either drive-to case, yet the one with a limit of 1e300 must complain about
// the limit, so the limit has to be checked before the vehicle is looked up.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScenarioFailureTest,
    ::testing::Values(
        FailureCase{"unknownCommand", "plough /Field", 2, "unknown command \"plough\""},
        FailureCase{"unknownPath", "click /Canvas/Nope", 2, "no object at \"/Canvas/Nope\""},
        FailureCase{"unknownComponent", "call /Probe Tractor Add 1", 2, "/Probe has no Tractor"},
        FailureCase{"unknownField", "set /Probe ScenarioProbe colour 1", 2,
                    "ScenarioProbe has no field \"colour\""},
        FailureCase{"unknownMethod", "call /Probe ScenarioProbe Take", 2,
                    "ScenarioProbe has no method \"Take\""},
        FailureCase{"tooFewArguments", "call /Probe ScenarioProbe AddScaled 2", 2,
                    "ScenarioProbe.AddScaled takes 2 arguments, the call gives 1"},
        FailureCase{"wrongArity", "expect-active /Probe", 2,
                    "'expect-active' takes 2 arguments, got 1"},
        FailureCase{"tooFewForText", "expect-log", 2, "'expect-log' takes at least 1 argument"},
        FailureCase{"notClickable", "click /Canvas/Okay", 2, "/Canvas/Okay is not clickable"},
        FailureCase{"badNumber", "step soon", 2, "\"soon\" is not a number"},
        FailureCase{"badYesNo", "set-active /Canvas maybe", 2, "expected yes or no, got \"maybe\""},
        FailureCase{"badDate", "date 2026-02-30", 2, "\"2026-02-30\" is not a date"},
        FailureCase{"player", "drive-to /Gate", 2, "$player: no vehicle has been spawned"},
        FailureCase{"enterFromInactive", "enter /Ghost /Gate", 2,
                    "/Ghost: its collider is not active"},
        FailureCase{"leaveInactiveTrigger", "set-active /Gate no\nleave /Cart /Gate", 3,
                    "/Gate: its collider is not active"},
        FailureCase{"noCollider", "enter /Probe /Gate", 2, "/Probe has no collider"},
        FailureCase{"cannotSwitchOff", "enable /Cart BoxCollider no", 2,
                    "a BoxCollider cannot be switched off"},
        FailureCase{"unknownCapture", "expect-position /Cart $nowhere", 2,
                    "nothing was captured as nowhere"},
        FailureCase{"nothingToClose", "ads close", 2, "no full-screen ad is on screen to close"},
        FailureCase{"unknownStatus", "analytics status Fine", 2, "no dependency status \"Fine\""},
        FailureCase{"unknownControlMode", "expect-control-mode mouse", 2,
                    "control modes: touch, tilt, wheel, joystick"},
        FailureCase{"notPlayable", "expect-played /Probe Wave", 2,
                    "/Probe has no Animation or AudioSource"},
        FailureCase{"prefBeyondInt", "pref TotalCoins 1e10", 2, "\"1e10\" is out of range"},
        FailureCase{"expectedPrefBeyondInt", "expect-pref TotalCoins -2147483649", 2,
                    "\"-2147483649\" is out of range"},
        FailureCase{"prefNotWhole", "pref TotalCoins 2.5", 2, "\"2.5\" is not a whole number"},
        FailureCase{"framesBeyondInt", "frames 1e10", 2, "\"1e10\" is out of range"},
        FailureCase{"callArgumentBeyondInt", "call /Probe ScenarioProbe Add 4294967296", 2,
                    "\"4294967296\" is out of range"},
        FailureCase{"stepTooLong", "step 1e300", 2, "step takes at most a day"},
        FailureCase{"driveLimitTooLong", "drive-to /Gate 1e300", 2, "drive-to gives up after"}),
    [](const auto& info) { return std::string(info.param.name); });

// Mostly well-formed expectations that do not hold, each with the wanted and the found value in
// the message. In positionWithinTolerance the cart is 0.5 from the expected point and the last
// argument allows 0.4. In captured the wheel and the cart are also 0.5 apart, so the tolerance
// used when none is given must be smaller than that. In sdkOrder the SDK records show before
// opened; the script asks for them the other way round, and the second search fails because it
// goes on after the first match.
INSTANTIATE_TEST_SUITE_P(
    Checks, ScenarioFailureTest,
    ::testing::Values(
        FailureCase{"pref", "expect-pref TotalCoins 5", 2,
                    "expected TotalCoins=5, but it is not stored"},
        FailureCase{"noPref", "pref CarID 2\nexpect-no-pref CarID", 3, "expected no CarID, got 2"},
        FailureCase{"scene", "expect-scene GamePlay", 2, "expected scene GamePlay, got Small"},
        FailureCase{"active", "expect-active /Canvas/Hidden yes", 2,
                    "/Canvas/Hidden is not active"},
        FailureCase{"clickable", "expect-clickable /Canvas/Okay yes", 2,
                    "/Canvas/Okay is not clickable"},
        FailureCase{"text", "expect-text /Canvas/Label Sow the field", 2,
                    "expected text \"Sow the field\" on /Canvas/Label, got \"Plough the field\""},
        FailureCase{"field", "expect-field /Probe ScenarioProbe count 4", 2,
                    "expected ScenarioProbe.count = 4, got 0"},
        FailureCase{"fieldThatDoesNotExist", "expect-field /Probe ScenarioProbe colour 1", 2,
                    "ScenarioProbe has no field \"colour\""},
        FailureCase{"enabled", "expect-enabled /Probe ScenarioProbe no", 2,
                    "/Probe ScenarioProbe is enabled"},
        FailureCase{"fill", "expect-fill /Canvas/Bar 0.5", 2,
                    "expected fill 0.5 on /Canvas/Bar, got 0.25"},
        FailureCase{"volume", "expect-volume /Music 1", 2, "expected volume 1 on /Music, got 0.5"},
        FailureCase{"position", "expect-position /Cart 1 0 3", 2,
                    "expected /Cart at (1, 0, 3), got (1, 0, 2)"},
        FailureCase{"positionWithinTolerance", "expect-position /Cart 1 0 2.5 0.4", 2,
                    "expected /Cart at (1, 0, 2.5)"},
        FailureCase{"localPosition", "expect-local-position /Cart/Wheel 0 0 0", 2,
                    "expected /Cart/Wheel at local (0, 0, 0), got (0.5, 0, 0)"},
        FailureCase{"rotation", "expect-rotation /Cart 0 0 0", 2,
                    "expected /Cart turned (0, 0, 0), it is 90"},
        FailureCase{"localRotation", "expect-local-rotation /Cart/Wheel 0 45 0", 2,
                    "expected /Cart/Wheel turned locally (0, 45, 0), it is 45"},
        FailureCase{"captured", "capture start /Cart/Wheel\nexpect-position /Cart $start", 3,
                    "expected /Cart at "},
        FailureCase{"played", "expect-played /Flag Wave", 2, "expected /Flag to have played Wave"},
        FailureCase{"notPlayed", "call /Music AudioSource Play\nexpect-not-played /Music tune", 3,
                    "expected /Music not to have played tune"},
        FailureCase{"timescale", "expect-timescale 0.5", 2, "expected the time scale 0.5, got 1"},
        FailureCase{"audioPaused", "expect-audio-paused yes", 2, "the global audio is not paused"},
        FailureCase{"controlMode", "expect-control-mode tilt", 2,
                    "expected the control mode tilt, got touch"},
        FailureCase{"sky", "expect-sky sky_night", 2,
                    "expected the sky material sky_night, got sky_fixture"},
        FailureCase{"skyProperty", "expect-sky-property _Rotation 1", 2,
                    "the sky material sky_fixture has no property _Rotation"},
        FailureCase{"log", "expect-log a line nobody wrote", 2,
                    "expected a log line containing \"a line nobody wrote\""},
        FailureCase{"noLog",
                    "call /Probe ScenarioProbe Check\nwait-dependency\nexpect-no-log probe check",
                    4, "expected no log line containing \"probe check\""},
        FailureCase{"logCount", "expect-log-count 2 Plough", 2,
                    "expected 2 log lines containing \"Plough\", got 0"},
        FailureCase{"event", "expect-event Game Paused", 2,
                    "expected the analytics event \"Game Paused\""},
        FailureCase{"ad", "expect-ad interstitial shown", 2, "expected the interstitial ad shown"},
        FailureCase{"sdkOrder",
                    "step 1\nmark\ncall /Ads AdsManger ShowInterstitial\nframes 2\nexpect-sdk "
                    "opened inter-a\nexpect-sdk show inter-a",
                    7, "expected the ad SDK to record show inter-a"},
        FailureCase{"java", "expect-java android.content.Intent", 2,
                    "expected a Java call containing \"android.content.Intent\""},
        FailureCase{"javaAlso",
                    "call /Probe ScenarioProbe Share\nexpect-java class android.content.Intent\n"
                    "expect-java-also setType",
                    4,
                    "expected the Java call \"class android.content.Intent\" to contain "
                    "\"setType\" too"},
        FailureCase{"playedCount",
                    "call /Music AudioSource Play\nexpect-played-count /Music tune 7", 3,
                    "expected /Music to have played tune 7 times"},
        FailureCase{"oneShot", "call /Music AudioSource Play\nexpect-one-shot /Music tune 1", 3,
                    "expected /Music to have played tune as a one-shot"},
        FailureCase{"missingClip", "call /Flag Animation Play Wave\nexpect-missing-clip /Flag Wave",
                    3, "expected /Flag to have been asked for Wave, a clip it does not have"},
        FailureCase{"invoke", "expect-invoke /Probe ScenarioProbe Add yes", 2,
                    "/Probe ScenarioProbe.Add has no delayed call pending"},
        FailureCase{"instance", "expect-instance AdsManger.Instance none", 2,
                    "expected AdsManger.Instance to be empty, it names /Ads"},
        FailureCase{"quitCount", "expect-quit-count 1", 2, "expected 1 requests to quit, got 0"},
        FailureCase{"sleepTimeout", "expect-sleep-timeout system", 2,
                    "expected the screen's sleep timeout system, got never"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioRunnerTest, AFailedExpectationDoesNotEndTheScenarioButAMistakeDoes) {
  Outcome o = RunText(
      "load small.json\nexpect-pref A 1\nexpect-field /Probe ScenarioProbe colour 1\nnonsense\n"
      "expect-pref C 1\n");
  EXPECT_EQ(o.failures, 3) << o.output;
  EXPECT_NE(o.output.find(":3: ScenarioProbe has no field"), std::string::npos) << o.output;
  EXPECT_EQ(o.output.find(":5:"), std::string::npos) << "nothing runs after a mistake";
}

// docs/scenarios.md shows every command of the runner in an example line.
TEST(ScenarioRunnerTest, EveryCommandIsDocumentedWithAnExample) {
  std::ifstream in(std::string(FURROW_TEST_DIR) + "/../docs/scenarios.md");
  // Without this, a document that cannot be opened would be reported as one missing example per
  // command.
  ASSERT_TRUE(in);
  std::set<std::string> examples;
  bool inExample = false;
  for (std::string line; std::getline(in, line);) {
    // Opening and closing fences both flip the state, and comparing only the start lets an opening
    // fence carry a language name.
    if (line.starts_with("```")) {
      inExample = !inExample;
      continue;
    }
    // The first word is the command. When a line has no space, find gives npos and substr takes
    // the whole line, so a bare "fresh" counts too.
    if (inExample) examples.insert(line.substr(0, line.find(' ')));
  }
  for (const ScenarioCommand& command : ScenarioCommands())
    EXPECT_TRUE(examples.contains(std::string(command.name)))
        << command.name << " has no example line in docs/scenarios.md";
}

// A file starts from the state of a new process, whatever the one before it left in statics
// (here the garage's browsed vehicle).
TEST(ScenarioRunnerTest, EachFileStartsAsANewProcess) {
  std::ostringstream out;
  ScenarioRunner runner(FURROW_CONTENT_DIR, out);
  // The order matters, and both files go through the same runner: the second proves something only
  // after the first has changed the statics.
  EXPECT_EQ(runner.RunFile(kFixtures + "/leaves_garage_on_vehicle_three.scenario"), 0) << out.str();
  EXPECT_EQ(runner.RunFile(kFixtures + "/opens_garage_fresh.scenario"), 0) << out.str();
}

// Every scenario of the game under tests/scenarios passes.
std::vector<std::string> ScenarioFiles() {
  // The folder is not searched recursively, so the scripts under fixtures are left out; they are
  // run by name above. A missing scenarios folder makes the iterator throw.
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(FURROW_TEST_DIR) + "/scenarios"))
    if (entry.path().extension() == ".scenario") files.push_back(entry.path().string());
  // Directory order is unspecified, so sorting keeps the order of the tests the same from one
  // machine to the next.
  std::sort(files.begin(), files.end());
  return files;
}

// The parameter is the full path of one .scenario file.
class GameScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GameScenarioTest, Passes) {
  std::ostringstream out;
  // Each file gets its own runner and its own output, so a failure prints only the lines of that
  // file.
  ScenarioRunner runner(FURROW_CONTENT_DIR, out);
  EXPECT_EQ(runner.RunFile(GetParam()), 0) << out.str();
}

// The list is built when the tests are registered, before the first one runs, so a file added
// later in the run is not picked up.
INSTANTIATE_TEST_SUITE_P(Files, GameScenarioTest, ::testing::ValuesIn(ScenarioFiles()),
                         [](const auto& info) {
                           // A test name may hold only letters, digits and underscores, so
                           // "sell-crop.scenario" becomes "sell_crop". Two files whose names
                           // differ only in such characters would collide, and googletest refuses
                           // duplicate names.
                           std::string name = std::filesystem::path(info.param).stem().string();
                           // The cast is needed because isalnum is undefined for the negative
                           // values a plain char can hold.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });
// googletest fails a parameterised suite that ends up with no cases; this permits it when the
// folder holds no .scenario file.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GameScenarioTest);

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

// What stands where a scenario should be is an error naming it, never an endless read or a
// pass of nothing.
TEST(ScenarioFilesTest, OnlyARegularFileIsRunAndAnythingElseFails) {
  // The process id keeps two runs at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("furrow-scenario-files-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "folder");
  // Opening a fifo for reading blocks until something opens it for writing, and nothing here does,
  // so a runner that simply opened it would hang.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  // Reading this one would never reach an end. It also shows that a link is judged by what it
  // points to.
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  struct Case {
    const char* name;
    const char* problem;
  };
  const Case cases[] = {{"folder", "is a folder, not a file"},
                        {"fifo", "is not a regular file"},
                        {"zero", "is not a regular file"},
                        {"missing", "cannot be read"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    ScenarioRunner runner(FURROW_CONTENT_DIR, out);
    EXPECT_GT(runner.RunFile((dir / c.name).string()), 0);
    // The whole output is compared, so there must be exactly one line, naming the path and the
    // problem.
    EXPECT_EQ(out.str(), (dir / c.name).string() + ": " + c.problem + "\n");
  }
  // Links are removed without being followed, so /dev/zero itself is not touched.
  std::filesystem::remove_all(dir);
}

TEST(ScenarioFilesTest, AByteOrderMarkIsNotPartOfTheFirstCommand) {
  // The mark and the command are separate literals because a hex escape takes every hex digit that
  // follows: joined, "\xBF" would swallow the f of "fresh".
  const ScenarioScript script = ParseScenario(
      "\xEF\xBB\xBF"
      "fresh\n",
      "bom.scenario");
  // This must hold before the next line may index the first entry.
  ASSERT_EQ(script.lines.size(), 1u);
  EXPECT_EQ(script.lines[0].command, "fresh");
}

}  // namespace
}  // namespace furrow
