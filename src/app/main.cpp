// furrow: the game's command line. The default plays the game in a window; the other commands
// run it headless on the engine.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/command_line/command_line.h"
#include "app/command_line/option_values.h"
#include "app/content_check.h"
#include "app/data_dir.h"
#include "app/frontend/glyph_atlas.h"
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

int RunAutoplayCommand(CommandLine& cl) {
  furrow::AutoplayOptions& options = cl.autoplay;
  int levels = 0;
  try {
    levels = furrow::LevelCount(cl.contentDir);
  } catch (const std::exception& e) {
    std::cerr << "furrow autoplay: " << e.what() << "\n";
    return 1;
  }
  options.firstLevel = 0;
  options.lastLevel = levels - 1;
  if (cl.levels) {
    if (cl.levels->last > levels) {
      std::cerr << "furrow autoplay: "
                << furrow::RefusedValue("--levels", cl.levels->text,
                                        "levels 1 to " + std::to_string(levels))
                << "\n";
      return 2;
    }
    options.firstLevel = cl.levels->first - 1;
    options.lastLevel = cl.levels->last - 1;
  }
  if (cl.autoplayFresh) {
    options.prefs = std::make_unique<furrow::MemoryPrefsStore>();
  } else {
    std::string dataDir = furrow::ResolveDataDir(cl.dataDir);
    options.prefs = furrow::SqlitePrefsStore::Open(furrow::PrefsPath(dataDir));
    options.analyticsFile = dataDir + "/analytics.jsonl";
  }
  const std::optional<int> next = furrow::NextLevelToPlay(*options.prefs, levels);
  if (!cl.levels && !next) {
    std::cout << "every level is finished; --levels A-B plays levels again\n";
    return 0;
  }
  int unlocked = std::min(
      std::max(options.prefs->GetInt(PreffsManager::cottonModeLevelsUnlocked), 0), levels - 1);
  if (!cl.levels) {
    options.firstLevel = *next;
  } else if (options.firstLevel > unlocked) {
    // A developer asking for a later level gets it opened, as progress would have.
    std::cout << "opening levels up to " << options.firstLevel + 1 << " for this run\n";
    options.prefs->SetInt(PreffsManager::cottonModeLevelsUnlocked, options.firstLevel);
    // Progress that far has seen the level list's first-visit lesson, which holds the list
    // still.
    options.prefs->SetInt(PreffsManager::firstTimeOnBoarding, 1);
  }
  // A file is read after the run, so its lines are written in blocks; anything else (a pipe,
  // a terminal) may be waiting on each line.
  struct stat out {};
  options.flushEachLine = fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode);
  return furrow::RunAutoplay(std::move(options), std::cout);
}

// `furrow desktop`, and the default `furrow`: the window program does the playing, and says
// so itself when there is no display.
int RunDesktopCommand(const CommandLine& cl, char** argv) {
  std::string why;
  std::optional<int> status = furrow::RunWindowProgram(argv, why);
  if (status) return *status;
  std::cerr << "furrow " << cl.command << ": no window can be opened: " << why << "\n";
  return 1;
}

int RunScripts(const CommandLine& cl) {
  int failures = 0;
  for (const std::string& file : cl.scripts) {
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
  if (cl.command == "autoplay") return !cl.autoplayFresh;
  return (cl.command == "play" || cl.command == "desktop") && !cl.desktop.fresh;
}

}  // namespace

int main(int argc, char** argv) {
  furrow::ParsedCommandLine parsed = furrow::ParseCommandLine(argc, argv);
  if (!parsed.run) {
    (parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.text;
    return parsed.exitStatus;
  }
  CommandLine& cl = *parsed.run;
  furrow::Log::AddSink(std::make_shared<furrow::StderrLogSink>(cl.logLevel));
  furrow::Log::Debug("content: " + cl.contentDir);
  furrow::GlyphAtlas::UseFontFolder(cl.contentDir + "/fonts");
  furrow::RegisterAllTypes();
  std::unique_ptr<furrow::DataDirLock> lock;
  if (HoldsTheDataFolder(cl)) {
    std::string error;
    lock = furrow::DataDirLock::Take(furrow::ResolveDataDir(cl.dataDir), error);
    if (!lock) {
      std::cerr << "furrow: " << error << "\n";
      return 1;
    }
  }
  if (cl.command == "script") return RunScripts(cl);
  if (cl.command == "autoplay") return RunAutoplayCommand(cl);
  if (cl.command == "desktop" || cl.command == "play") return RunDesktopCommand(cl, argv);
  if (cl.command == "check-content") return furrow::RunContentCheck(cl.contentDir, std::cout);
  if (cl.command == "prefs")
    return furrow::RunPrefsCommand(furrow::ResolveDataDir(cl.dataDir), std::cout, std::cerr);
  return furrow::RunResetCommand(furrow::ResolveDataDir(cl.dataDir), cl.yes, std::cin, std::cout);
}
