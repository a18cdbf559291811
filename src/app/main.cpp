// furrow: the game's command line. The default plays the game in a window; the other commands
// run it headless on the engine.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/content_check.h"
#include "app/data_dir.h"
#include "app/level_count.h"
#include "app/prefs_commands.h"
#include "app/register_types.h"
#include "app/road_progress.h"
#include "app/scenario_runner.h"
#include "app/window_program.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/storage/sqlite_prefs_store.h"
#include "progress/preffs_manager.h"

namespace {

using furrow::CommandLine;
using furrow::kUsage;

// Reads "A-B" or "A" (level numbers as shown, 1 to `levels`).
bool ParseLevels(const std::string& text, int levels, int& first, int& last) {
  int a = 0, b = 0;
  char dash = 0, extra = 0;
  int n = std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &extra);
  if (n == 1)
    b = a;
  else if (n != 3 || dash != '-')
    return false;
  if (a < 1 || b > levels || a > b) return false;
  first = a - 1;
  last = b - 1;
  return true;
}

int RunAutoplayCommand(const CommandLine& cl) {
  furrow::AutoplayOptions options;
  options.contentDir = cl.contentDir;
  int levels = 0;
  try {
    levels = furrow::LevelCount(cl.contentDir);
  } catch (const std::exception& e) {
    std::cerr << "furrow autoplay: " << e.what() << "\n";
    return 1;
  }
  options.lastLevel = levels - 1;
  bool fresh = false;
  bool levelsGiven = false;
  for (std::size_t i = 0; i < cl.args.size(); ++i) {
    const std::string& a = cl.args[i];
    bool hasValue = i + 1 < cl.args.size();
    std::string value = hasValue ? cl.args[i + 1] : "";
    try {
      if (a == "--fresh") {
        fresh = true;
        continue;
      }
      if (!hasValue) throw std::invalid_argument("needs a value");
      ++i;
      if (a == "--levels") {
        if (!ParseLevels(value, levels, options.firstLevel, options.lastLevel))
          throw std::invalid_argument(value);
        levelsGiven = true;
      } else if (a == "--vehicle") {
        options.vehicle = std::stoi(value);
        if (options.vehicle < 0 || options.vehicle > 2) throw std::invalid_argument(value);
      } else if (a == "--ads") {
        if (value == "fill")
          options.ads = furrow::AutoplayOptions::Ads::Fill;
        else if (value == "no-fill")
          options.ads = furrow::AutoplayOptions::Ads::NoFill;
        else if (value == "flaky")
          options.ads = furrow::AutoplayOptions::Ads::Flaky;
        else if (value == "offline")
          options.ads = furrow::AutoplayOptions::Ads::Offline;
        else if (value == "capped")
          options.ads = furrow::AutoplayOptions::Ads::Capped;
        else
          throw std::invalid_argument(value);
      } else if (a == "--driver") {
        if (value == "autopilot")
          options.driver = furrow::AutoplayOptions::Driver::Autopilot;
        else if (value == "guide")
          options.driver = furrow::AutoplayOptions::Driver::Guide;
        else
          throw std::invalid_argument(value);
      } else if (a == "--step") {
        options.step = std::stod(value);
        if (!(options.step > 0 && options.step <= 0.1)) throw std::invalid_argument(value);
      } else if (a == "--speed") {
        options.speed = std::stod(value);
        if (options.speed < 0) throw std::invalid_argument(value);
      } else if (a == "--seed") {
        options.seed = static_cast<unsigned>(std::stoul(value));
      } else {
        std::cerr << "furrow autoplay: unknown option " << a << "\n" << kUsage;
        return 2;
      }
    } catch (const std::exception&) {
      std::cerr << "furrow autoplay: " << a << " " << value << " is not valid\n" << kUsage;
      return 2;
    }
  }
  if (fresh) {
    options.prefs = std::make_unique<furrow::MemoryPrefsStore>();
  } else {
    std::string dataDir = furrow::ResolveDataDir(cl.dataDir);
    options.prefs = furrow::SqlitePrefsStore::Open(furrow::PrefsPath(dataDir));
    options.analyticsFile = dataDir + "/analytics.jsonl";
  }
  const std::optional<int> next = furrow::NextLevelToPlay(*options.prefs, levels);
  if (!levelsGiven && !next) {
    std::cout << "every level is finished; --levels A-B plays levels again\n";
    return 0;
  }
  int unlocked = std::min(
      std::max(options.prefs->GetInt(PreffsManager::cottonModeLevelsUnlocked), 0), levels - 1);
  if (!levelsGiven) {
    options.firstLevel = *next;
  } else if (options.firstLevel > unlocked) {
    // A developer asking for a later level gets it opened, as progress would have.
    std::cout << "opening levels up to " << options.firstLevel + 1 << " for this run\n";
    options.prefs->SetInt(PreffsManager::cottonModeLevelsUnlocked, options.firstLevel);
  }
  // A file is read after the run, so its lines are written in blocks; anything else (a pipe,
  // a terminal) may be waiting on each line.
  struct stat out {};
  options.flushEachLine = fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode);
  return furrow::RunAutoplay(std::move(options), std::cout);
}

// `furrow desktop`, and the default `furrow`: the window program does the playing. With
// `fallback`, a missing display (or window program) runs the headless game instead.
int RunDesktopCommand(CommandLine cl, char** argv, bool fallback) {
  std::string error;
  std::optional<furrow::DesktopOptions> options = furrow::ParseDesktopOptions(cl, error);
  if (!options) {
    std::cerr << "furrow desktop: " << error << "\n" << kUsage;
    return 2;
  }
  std::string why;
  std::optional<int> status = furrow::RunWindowProgram(argv, why);
  if (status && !(fallback && *status == furrow::kNoWindowExitStatus)) return *status;
  if (!status) {
    if (!fallback) {
      std::cerr << "furrow desktop: no window can be opened: " << why << "\n";
      return 1;
    }
    std::cout << "no window program (" << why
              << "); playing headless instead, as furrow autoplay\n";
  }
  cl.args.clear();
  if (options->fresh) cl.args.push_back("--fresh");
  return RunAutoplayCommand(cl);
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
    std::cout << file << ": " << (failed == 0 ? "passed" : std::to_string(failed) + " failed")
              << "\n";
    failures += failed;
  }
  return failures == 0 ? 0 : 1;
}

// A copy that plays on the saved store, or erases it, holds the data folder while it runs.
bool HoldsTheDataFolder(const CommandLine& cl) {
  if (cl.command == "reset") return true;
  if (cl.command != "play" && cl.command != "desktop" && cl.command != "autoplay") return false;
  return std::find(cl.args.begin(), cl.args.end(), "--fresh") == cl.args.end();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<CommandLine> cl = furrow::ParseCommandLine(argc, argv);
  if (!cl) {
    std::cout << kUsage;
    return 0;
  }
  furrow::Log::AddSink(std::make_shared<furrow::StderrLogSink>());
  furrow::RegisterAllTypes();
  std::unique_ptr<furrow::DataDirLock> lock;
  if (HoldsTheDataFolder(*cl)) {
    std::string error;
    lock = furrow::DataDirLock::Take(furrow::ResolveDataDir(cl->dataDir), error);
    if (!lock) {
      std::cerr << "furrow: " << error << "\n";
      return 1;
    }
  }
  if (cl->command == "script") return RunScripts(*cl);
  if (cl->command == "autoplay") return RunAutoplayCommand(*cl);
  if (cl->command == "desktop" || cl->command == "play")
    return RunDesktopCommand(*cl, argv, cl->command == "play");
  if (cl->command == "check-content") return furrow::RunContentCheck(cl->contentDir, std::cout);
  if (cl->command == "prefs")
    return furrow::RunPrefsCommand(furrow::ResolveDataDir(cl->dataDir), std::cout, std::cerr);
  if (cl->command == "reset") {
    bool yes = cl->args.size() == 1 && cl->args[0] == "--yes";
    return furrow::RunResetCommand(furrow::ResolveDataDir(cl->dataDir), yes, std::cin, std::cout);
  }
  std::cerr << "furrow: unknown command \"" << cl->command << "\"\n" << kUsage;
  return 2;
}
