// furrow: the game's command line. Every command runs the game headless on the engine.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/content_check.h"
#include "app/data_dir.h"
#include "app/prefs_commands.h"
#include "app/scenario_runner.h"
#include "engine/log.h"

namespace {

const char* kUsage = R"(usage: furrow [--data-dir DIR] [--content DIR] [COMMAND] [ARGS]

commands:
  play                 play the game (the default)
  script FILE...       run scenario scripts against the real scenes; non-zero if one fails
  check-content        read every scene, part and template and list every problem
  prefs                print the saved values as KEY=VALUE lines
  reset [--yes]        erase the saved values (asks first unless --yes)

The saved values live in DIR/prefs.sqlite; DIR is --data-dir, $FURROW_DATA_DIR,
$XDG_DATA_HOME/furrow or ~/.local/share/furrow.
)";

struct CommandLine {
  std::optional<std::string> dataDir;
  std::string contentDir = FURROW_CONTENT_DIR;
  std::string command = "play";
  std::vector<std::string> args;
};

std::optional<CommandLine> Parse(int argc, char** argv) {
  CommandLine cl;
  bool commandSeen = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--data-dir" || a == "--content") && i + 1 < argc) {
      if (a == "--data-dir")
        cl.dataDir = argv[++i];
      else
        cl.contentDir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      return std::nullopt;
    } else if (!commandSeen && a.rfind("--", 0) != 0) {
      cl.command = a;
      commandSeen = true;
    } else {
      cl.args.push_back(a);
    }
  }
  return cl;
}

int RunScripts(const CommandLine& cl) {
  if (cl.args.empty()) {
    std::cerr << "furrow script: name at least one scenario file\n";
    return 2;
  }
  int failures = 0;
  for (const std::string& file : cl.args) {
    furrow::ScenarioRunner runner(cl.contentDir, std::cout);
    int failed = runner.RunFile(file);
    std::cout << file << ": " << (failed == 0 ? "passed" : std::to_string(failed) + " failed") << "\n";
    failures += failed;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<CommandLine> cl = Parse(argc, argv);
  if (!cl) {
    std::cout << kUsage;
    return 0;
  }
  furrow::Log::AddSink(std::make_shared<furrow::StderrLogSink>());
  if (cl->command == "script") return RunScripts(*cl);
  if (cl->command == "check-content") return furrow::RunContentCheck(cl->contentDir, std::cout);
  if (cl->command == "prefs") return furrow::RunPrefsCommand(furrow::ResolveDataDir(cl->dataDir), std::cout);
  if (cl->command == "reset") {
    bool yes = cl->args.size() == 1 && cl->args[0] == "--yes";
    return furrow::RunResetCommand(furrow::ResolveDataDir(cl->dataDir), yes, std::cin, std::cout);
  }
  std::cerr << "furrow: unknown command \"" << cl->command << "\"\n" << kUsage;
  return 2;
}
