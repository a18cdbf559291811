/*
 * Turns scenario text into a list of numbered lines, each with its command word, its split
 * arguments and the unsplit rest. Reading a file fetches the text under a size limit and passes it
 * to the parser, which skips blank lines and comments. Both report trouble by throwing a
 * runtime_error that starts with the file's name.
 */
#include "app/scenario_script.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "engine/core/regular_file.h"

namespace furrow {

namespace {

// Stripping \r lets files with Windows line endings parse like others.
std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> Split(const std::string& text, const std::string& where) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string token;
    // A quote counts only at the start of a token and has no escapes: "" gives an empty argument,
    // while a"b c" splits into a"b and c".
    if (text[i] == '"') {
      std::size_t close = text.find('"', i + 1);
      if (close == std::string::npos) throw std::runtime_error(where + ": a quote is not closed");
      token = text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      std::size_t end = text.find_first_of(" \t", i);
      token = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? text.size() : end;
    }
    out.push_back(std::move(token));
  }
  return out;
}

}  // namespace

ScenarioScript ParseScenario(const std::string& text, const std::string& file) {
  ScenarioScript script;
  script.file = file;
  // An editor's byte-order mark is not part of the first command.
  std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so the number matches the line in the
    // file.
    ++number;
    std::string line = Trim(raw);
    // Only a leading # makes a comment; in "step 1 # x" both # and x become arguments.
    if (line.empty() || line[0] == '#') continue;
    ScenarioLine parsed;
    parsed.number = number;
    std::size_t space = line.find_first_of(" \t");
    parsed.command = line.substr(0, space);
    parsed.rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
    parsed.args = Split(parsed.rest, file + ":" + std::to_string(number));
    script.lines.push_back(std::move(parsed));
  }
  return script;
}

ScenarioScript ReadScenario(const std::string& path) {
  // A folder, a FIFO or /dev/zero in a scenario's place is an error, never an endless read.
  constexpr std::uint64_t kMaxScenarioBytes = 4 << 20;
  std::string text, problem;
  if (!ReadRegularFile(path, kMaxScenarioBytes, "a scenario", text, problem))
    throw std::runtime_error(path + ": " + problem);
  return ParseScenario(text, path);
}

}  // namespace furrow
