#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/desktop_options.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"  // the autoplay options own a store

namespace furrow {

// Levels as shown to a player, from 1; the last is checked against the content's count.
struct LevelRange {
  int first = 1;
  int last = 1;
  std::string text;  // as given
};

// `furrow [--data-dir DIR] [--content DIR] [-v|-q] [COMMAND] [OPTIONS]`, read the same way by
// furrow and by the window program it starts. Every value has been read whole and checked.
struct CommandLine {
  std::optional<std::string> dataDir;
  std::string contentDir;
  LogLevel logLevel = LogLevel::Info;  // the least severe line written to the terminal
  std::string command = "play";        // play, desktop, autoplay, script, check-content, ...
  DesktopOptions desktop;              // play and desktop
  AutoplayOptions autoplay;            // autoplay; its store is chosen by the command
  bool autoplayFresh = false;
  std::optional<LevelRange> levels;  // autoplay --levels
  std::vector<std::string> scripts;  // script FILE...
  bool yes = false;                  // reset --yes
};

// What a command line asks for: a command to run, or text to print and a status to exit with
// (the help and the version to standard output with 0, a refusal in one line with 2).
struct ParsedCommandLine {
  std::optional<CommandLine> run;
  std::string text;
  int exitStatus = 0;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace furrow
