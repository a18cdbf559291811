// Scenario files as a hostile machine would write them: parsed, and run against the game's
// scenes when they parse.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/scenario_runner.h"
#include "app/scenario_script.h"

namespace {

// Scripts that only ask for a great deal of game time are sound, and slow; they are left out
// so that the time goes to inputs that can find faults.
bool AsksForLittleTime(const furrow::ScenarioScript& script) {
  for (const furrow::ScenarioLine& line : script.lines) {
    double most = line.command == "frames" ? 1000 : line.command == "step" ? 20 : -1;
    if (most < 0 || line.args.empty()) continue;
    try {
      if (std::stod(line.args[0]) > most) return false;
    } catch (const std::exception&) {
      // Not a number: the runner reports it.
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  furrow::ScenarioScript script;
  try {
    script = furrow::ParseScenario(text, "fuzz.scenario");
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (!AsksForLittleTime(script)) return 0;
  std::ostringstream out;
  furrow::ScenarioRunner(FURROW_CONTENT_DIR, out).Run(script);
  return 0;
}
