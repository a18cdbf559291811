#pragma once

#include <iosfwd>
#include <string>

#include "app/scenario_script.h"

namespace furrow {

// Runs scenario files against the real scenes of a content folder with a fixed time step and
// an in-memory store (docs/scenarios.md). Failed expectations are reported with file and line
// and the scenario goes on; a mistake in the scenario itself, or an action a player could not
// take, ends that scenario. The commands are listed in scenario_commands.cpp.
class ScenarioRunner {
 public:
  ScenarioRunner(std::string contentDir, std::ostream& out, double step = 0.02);

  // Runs the script in this process. Returns the number of failures (0: it passed).
  int Run(const ScenarioScript& script);
  // Reads and runs the file in a child process, so that it starts from the state a new
  // process has, whatever ran before it (game code keeps some state in statics).
  int RunFile(const std::string& path);

 private:
  std::string contentDir_;
  std::ostream& out_;
  double step_;
};

}  // namespace furrow
