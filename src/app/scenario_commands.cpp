/*
 * Builds the fixed table that ties each scenario command name to its argument bounds and handler,
 * and gives two ways to read it. A caller looks a name up, compares the number of arguments on its
 * line with the row's bounds and then calls the row's handler with the running context and that
 * line. The table is constant and holds no state of a run; whatever a command changes lives in the
 * context passed to the handler.
 */
#include "app/scenario_commands.h"

#include <array>

namespace furrow {

namespace {

// Each row reads name, fewest arguments, most arguments, handler. The handlers index their
// arguments without checking the count, so the bounds have to match what the code reads: the
// handler of expect-played-count uses args[2] and its row demands exactly 3. Where the two numbers
// differ, the extra arguments are optional, as in expect-sdk with 1 to 2. The array's length is
// deduced from the rows, so a new command needs only its row here and its declaration in the
// header.
constexpr std::array kCommands = {
    // The store.
    ScenarioCommand{"fresh", 0, 0, FreshCommand},
    ScenarioCommand{"pref", 2, 2, PrefCommand},
    ScenarioCommand{"expect-pref", 2, 2, ExpectPrefCommand},
    ScenarioCommand{"expect-no-pref", 1, 1, ExpectNoPrefCommand},
    // The world.
    ScenarioCommand{"load", 1, 1, LoadCommand},
    ScenarioCommand{"load-and-start", 1, 1, LoadAndStartCommand},
    ScenarioCommand{"step", 1, 1, StepCommand},
    ScenarioCommand{"frames", 1, 1, FramesCommand},
    ScenarioCommand{"timescale", 1, 1, TimescaleCommand},
    ScenarioCommand{"hold-loads", 1, 1, HoldLoadsCommand},
    ScenarioCommand{"release-loads", 0, 0, ReleaseLoadsCommand},
    // The outside world.
    ScenarioCommand{"network", 1, 1, NetworkCommand},
    ScenarioCommand{"date", 1, 1, DateCommand},
    ScenarioCommand{"ads", 1, kAnyCount, AdsCommand},
    ScenarioCommand{"analytics", 1, kAnyCount, AnalyticsCommand},
    ScenarioCommand{"wait-dependency", 0, 1, WaitDependencyCommand},
    // Acting.
    ScenarioCommand{"click", 1, 1, ClickCommand},
    ScenarioCommand{"call", 3, kAnyCount, CallCommand},
    ScenarioCommand{"set", 4, 4, SetCommand},
    ScenarioCommand{"set-active", 2, 2, SetActiveCommand},
    ScenarioCommand{"enable", 3, 3, EnableCommand},
    ScenarioCommand{"enter", 2, 2, EnterCommand},
    ScenarioCommand{"leave", 2, 2, LeaveCommand},
    ScenarioCommand{"drive-to", 1, 2, DriveToCommand},
    ScenarioCommand{"mark", 0, 0, MarkCommand},
    ScenarioCommand{"capture", 2, 2, CaptureCommand},
    // Checking objects.
    ScenarioCommand{"expect-scene", 1, 1, ExpectSceneCommand},
    ScenarioCommand{"expect-active", 2, 2, ExpectActiveCommand},
    ScenarioCommand{"expect-clickable", 2, 2, ExpectClickableCommand},
    ScenarioCommand{"expect-text", 1, kAnyCount, ExpectTextCommand},
    ScenarioCommand{"expect-field", 4, 4, ExpectFieldCommand},
    ScenarioCommand{"expect-enabled", 3, 3, ExpectEnabledCommand},
    ScenarioCommand{"expect-invoke", 4, 4, ExpectInvokeCommand},
    ScenarioCommand{"expect-fill", 2, 2, ExpectFillCommand},
    ScenarioCommand{"expect-volume", 2, 2, ExpectVolumeCommand},
    ScenarioCommand{"expect-position", 2, 5, ExpectPositionCommand},
    ScenarioCommand{"expect-local-position", 4, 5, ExpectLocalPositionCommand},
    ScenarioCommand{"expect-rotation", 2, 5, ExpectRotationCommand},
    ScenarioCommand{"expect-local-rotation", 4, 5, ExpectLocalRotationCommand},
    ScenarioCommand{"expect-played", 2, 2, ExpectPlayedCommand},
    ScenarioCommand{"expect-not-played", 2, 2, ExpectNotPlayedCommand},
    ScenarioCommand{"expect-played-count", 3, 3, ExpectPlayedCountCommand},
    ScenarioCommand{"expect-one-shot", 3, 3, ExpectOneShotCommand},
    ScenarioCommand{"expect-missing-clip", 2, 2, ExpectMissingClipCommand},
    // Checking the whole game.
    ScenarioCommand{"expect-timescale", 1, 1, ExpectTimescaleCommand},
    ScenarioCommand{"expect-audio-paused", 1, 1, ExpectAudioPausedCommand},
    ScenarioCommand{"expect-control-mode", 1, 1, ExpectControlModeCommand},
    ScenarioCommand{"expect-sky", 1, 1, ExpectSkyCommand},
    ScenarioCommand{"expect-sky-property", 2, 2, ExpectSkyPropertyCommand},
    ScenarioCommand{"expect-log", 1, kAnyCount, ExpectLogCommand},
    ScenarioCommand{"expect-no-log", 1, kAnyCount, ExpectNoLogCommand},
    ScenarioCommand{"expect-log-count", 2, kAnyCount, ExpectLogCountCommand},
    ScenarioCommand{"expect-event", 1, kAnyCount, ExpectEventCommand},
    ScenarioCommand{"expect-ad", 2, 2, ExpectAdCommand},
    ScenarioCommand{"expect-sdk", 1, 2, ExpectSdkCommand},
    ScenarioCommand{"expect-java", 1, kAnyCount, ExpectJavaCommand},
    ScenarioCommand{"expect-java-also", 1, kAnyCount, ExpectJavaAlsoCommand},
    ScenarioCommand{"expect-instance", 2, 2, ExpectInstanceCommand},
    ScenarioCommand{"expect-quit-count", 1, 1, ExpectQuitCountCommand},
    ScenarioCommand{"expect-sleep-timeout", 1, 1, ExpectSleepTimeoutCommand},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run of the
// program.
std::span<const ScenarioCommand> ScenarioCommands() { return kCommands; }

// Returns a pointer into the static table, which the caller must not free and may keep, or null
// for an unknown name.
const ScenarioCommand* FindScenarioCommand(std::string_view name) {
  // The whole name has to match, including case, so "expect-java" does not stop at
  // "expect-java-also". Were a name listed twice, the first row would win.
  for (const ScenarioCommand& command : kCommands)
    if (command.name == name) return &command;
  // An unknown name is no error here; the caller has to test for null before it reads the bounds
  // or runs the handler.
  return nullptr;
}

}  // namespace furrow
