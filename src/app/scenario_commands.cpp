#include "app/scenario_commands.h"

#include <array>

namespace furrow {

namespace {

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
    ScenarioCommand{"network", 1, 1, NetworkCommand},
    ScenarioCommand{"date", 1, 1, DateCommand},
    ScenarioCommand{"ads", 2, kAnyCount, AdsCommand},
    // Acting.
    ScenarioCommand{"click", 1, 1, ClickCommand},
    ScenarioCommand{"call", 3, kAnyCount, CallCommand},
    ScenarioCommand{"set", 4, 4, SetCommand},
    ScenarioCommand{"enter", 2, 2, EnterCommand},
    ScenarioCommand{"leave", 2, 2, LeaveCommand},
    ScenarioCommand{"drive-to", 1, 2, DriveToCommand},
    // Checking.
    ScenarioCommand{"expect-scene", 1, 1, ExpectSceneCommand},
    ScenarioCommand{"expect-active", 2, 2, ExpectActiveCommand},
    ScenarioCommand{"expect-clickable", 2, 2, ExpectClickableCommand},
    ScenarioCommand{"expect-text", 1, kAnyCount, ExpectTextCommand},
    ScenarioCommand{"expect-field", 4, 4, ExpectFieldCommand},
    ScenarioCommand{"expect-fill", 2, 2, ExpectFillCommand},
    ScenarioCommand{"expect-volume", 2, 2, ExpectVolumeCommand},
    ScenarioCommand{"expect-log", 1, kAnyCount, ExpectLogCommand},
    ScenarioCommand{"expect-no-log", 1, kAnyCount, ExpectNoLogCommand},
    ScenarioCommand{"expect-event", 1, kAnyCount, ExpectEventCommand},
    ScenarioCommand{"expect-ad", 2, 2, ExpectAdCommand},
};

}  // namespace

std::span<const ScenarioCommand> ScenarioCommands() { return kCommands; }

const ScenarioCommand* FindScenarioCommand(std::string_view name) {
  for (const ScenarioCommand& command : kCommands)
    if (command.name == name) return &command;
  return nullptr;
}

}  // namespace furrow
