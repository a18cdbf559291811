/*
 * Declares the shape of a scenario command, the two ways to reach the command table, and the
 * handler functions the table points to. All handlers share one signature, so code that runs a
 * script can treat every command alike: find the row, check the argument count, call run. A
 * handler returns nothing; it reports a failed expectation through the context's Fail and goes on,
 * or ends the scenario through Abort, which throws ScenarioStop. A new handler has to be declared
 * here before the table can name it.
 */
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

#include "app/scenario_context.h"
#include "app/scenario_script.h"

namespace furrow {

using ScenarioHandler = void (*)(ScenarioContext&, const ScenarioLine&);

// One command of the scenario language: its name, how many arguments it takes and what runs
// it. Commands that end in a free text take any number of arguments (kAnyCount).
struct ScenarioCommand {
  // A view, not a copy, so the characters must outlive the command; the table uses string
  // literals, which do.
  std::string_view name;
  // Inclusive lower bound. Handlers read this many arguments without looking at the count
  // themselves.
  std::size_t minArgs;
  // Inclusive upper bound, equal to minArgs when the count is fixed. With 1 and 2, as for
  // expect-sdk, the handler has to test whether the second argument is there.
  std::size_t maxArgs;
  // A plain function pointer, which keeps the table a compile-time constant. It can throw
  // ScenarioStop, so whoever calls it must be ready to end the scenario there.
  ScenarioHandler run;
};

// As the largest size_t it lets the ordinary test count <= maxArgs hold for any count, with no
// special case for free text.
inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// Every command, in the order docs/scenarios.md lists them.
std::span<const ScenarioCommand> ScenarioCommands();
// Gives null when no command has exactly this name.
const ScenarioCommand* FindScenarioCommand(std::string_view name);

// The handlers, by the file that holds them.

// scenario_store_commands.cpp
void FreshCommand(ScenarioContext& s, const ScenarioLine& l);
void PrefCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectPrefCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectNoPrefCommand(ScenarioContext& s, const ScenarioLine& l);

// scenario_world_commands.cpp: scenes, time and what the whole world shows
void LoadCommand(ScenarioContext& s, const ScenarioLine& l);
void LoadAndStartCommand(ScenarioContext& s, const ScenarioLine& l);
void StepCommand(ScenarioContext& s, const ScenarioLine& l);
void FramesCommand(ScenarioContext& s, const ScenarioLine& l);
void TimescaleCommand(ScenarioContext& s, const ScenarioLine& l);
void HoldLoadsCommand(ScenarioContext& s, const ScenarioLine& l);
void ReleaseLoadsCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectSceneCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectTimescaleCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectAudioPausedCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectSkyCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectSkyPropertyCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectControlModeCommand(ScenarioContext& s, const ScenarioLine& l);

// scenario_outside_commands.cpp: the simulated device, ad network and analytics SDK
void NetworkCommand(ScenarioContext& s, const ScenarioLine& l);
void DateCommand(ScenarioContext& s, const ScenarioLine& l);
void AdsCommand(ScenarioContext& s, const ScenarioLine& l);
void AnalyticsCommand(ScenarioContext& s, const ScenarioLine& l);
void WaitDependencyCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectEventCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectAdCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectQuitCountCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectSleepTimeoutCommand(ScenarioContext& s, const ScenarioLine& l);

// scenario_action_commands.cpp
void ClickCommand(ScenarioContext& s, const ScenarioLine& l);
void CallCommand(ScenarioContext& s, const ScenarioLine& l);
void SetCommand(ScenarioContext& s, const ScenarioLine& l);
void SetActiveCommand(ScenarioContext& s, const ScenarioLine& l);
void EnableCommand(ScenarioContext& s, const ScenarioLine& l);
void EnterCommand(ScenarioContext& s, const ScenarioLine& l);
void LeaveCommand(ScenarioContext& s, const ScenarioLine& l);
void DriveToCommand(ScenarioContext& s, const ScenarioLine& l);

// scenario_check_commands.cpp: objects and their components
void ExpectActiveCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectClickableCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectTextCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectFieldCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectEnabledCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectInvokeCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectFillCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectVolumeCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectLogCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectNoLogCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectLogCountCommand(ScenarioContext& s, const ScenarioLine& l);

// scenario_pose_commands.cpp
void CaptureCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectPositionCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectLocalPositionCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectRotationCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectLocalRotationCommand(ScenarioContext& s, const ScenarioLine& l);

// scenario_history_commands.cpp: what happened since the last mark
void MarkCommand(ScenarioContext& s, const ScenarioLine& l);
// Passes if either the Animation or the AudioSource of the object started the clip.
void ExpectPlayedCommand(ScenarioContext& s, const ScenarioLine& l);
// The exact opposite of expect-played, though an object with neither component still ends the
// scenario instead of passing.
void ExpectNotPlayedCommand(ScenarioContext& s, const ScenarioLine& l);
// Adds up the starts from both components of the object.
void ExpectPlayedCountCommand(ScenarioContext& s, const ScenarioLine& l);
// Looks only at the newest one-shot of the clip and compares its volume scale.
void ExpectOneShotCommand(ScenarioContext& s, const ScenarioLine& l);
void ExpectMissingClipCommand(ScenarioContext& s, const ScenarioLine& l);
// Moves the ad cursor past the record it matched, so several of these in a row check an order.
void ExpectSdkCommand(ScenarioContext& s, const ScenarioLine& l);
// Moves the Java cursor in the same way and remembers the matched call for expect-java-also.
void ExpectJavaCommand(ScenarioContext& s, const ScenarioLine& l);
// Needs an earlier expect-java that matched since the last mark, and leaves the cursor alone, so
// it can be repeated for one call.
void ExpectJavaAlsoCommand(ScenarioContext& s, const ScenarioLine& l);

// scenario_instance_commands.cpp: the classes' static registrations
void ExpectInstanceCommand(ScenarioContext& s, const ScenarioLine& l);

}  // namespace furrow
