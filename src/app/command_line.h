#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/desktop_options.h"

namespace furrow {

// The text `furrow --help` prints.
extern const char* const kUsage;

// `furrow [--data-dir DIR] [--content DIR] [COMMAND] [ARGS]`, read the same way by furrow and by
// the window program it starts.
struct CommandLine {
  std::optional<std::string> dataDir;
  std::string contentDir;  // default: the content folder of the build
  std::string command = "play";
  std::vector<std::string> args;
};

// Nothing for --help.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv);
// The window's options from the desktop command's arguments; nothing (and `error`) for a bad one.
std::optional<DesktopOptions> ParseDesktopOptions(const CommandLine& cl, std::string& error);

}  // namespace furrow
