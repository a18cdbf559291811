#pragma once

#include <string>
#include <vector>

namespace furrow {

// One line of a scenario: its command and arguments. A double-quoted argument may hold
// spaces; commands that end in text take the rest of the line as their last argument.
struct ScenarioLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
  std::string rest;  // everything after the command, as written
};

struct ScenarioScript {
  std::string file;
  std::vector<ScenarioLine> lines;
};

// Reads a scenario file; throws std::runtime_error naming the file when it cannot be read or
// a quote is not closed (with the line).
ScenarioScript ReadScenario(const std::string& path);
ScenarioScript ParseScenario(const std::string& text, const std::string& file);

}  // namespace furrow
