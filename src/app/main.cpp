// furrow: the game's command line. The default plays the game in a window; the other commands
// run it headless on the engine.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/content_check.h"
#include "app/data_dir.h"
#include "app/desktop/desktop_app.h"
#include "app/prefs_commands.h"
#include "app/register_types.h"
#include "app/scenario_runner.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sqlite_prefs_store.h"
#include "progress/preffs_manager.h"

namespace {

const char* kUsage = R"(usage: furrow [--data-dir DIR] [--content DIR] [COMMAND] [ARGS]

commands:
  play                 play the game in a window (the default); without a display, autoplay
  desktop [OPTIONS]    play the game in a window:
      --fresh              start from a fresh store in memory (the saved one is left alone)
      --scene NAME         start in that scene instead of the first one
      --frames N           stop after N frames
      --screenshot FILE    with --frames: write the last frame to FILE as PNG
      --ads-uncapped       every ad fills at once (default: no unasked full-screen ad in the
                           first minute of play, then at most one a minute)
      --step SECONDS       game time a frame instead of the wall clock (same picture each run)
      --press FRAME:PATH   click the button at PATH at that frame (ad-close: close the ad;
                           load:SCENE switches to a scene; PATH:Type.Method[:NUMBER] calls
                           a method of a component there)
  autoplay [OPTIONS]   play the whole road headless, as a player would, and say what happens:
      --fresh              start from a fresh store in memory (the saved one is left alone)
      --levels A-B         play levels A to B (1 to 15; default: from the next unlocked to 15);
                           a level not yet unlocked is opened for the run
      --vehicle N          the garage vehicle to play with (0, 1 or 2; bought when affordable)
      --ads MODE           fill (default), no-fill, flaky, offline, or capped (as the game in
                           the window: no unasked full-screen ad in the first minute, then at
                           most one a minute)
      --step SECONDS       game time a frame (default 0.02)
      --speed X            0 as fast as possible (default), 1 real time
      --seed N             for flaky ads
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

// Reads "A-B" or "A" (level numbers as shown, 1 to 15).
bool ParseLevels(const std::string& text, int& first, int& last) {
  int a = 0, b = 0;
  char dash = 0, extra = 0;
  int n = std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &extra);
  if (n == 1)
    b = a;
  else if (n != 3 || dash != '-')
    return false;
  if (a < 1 || b > 15 || a > b) return false;
  first = a - 1;
  last = b - 1;
  return true;
}

int RunAutoplayCommand(const CommandLine& cl) {
  furrow::AutoplayOptions options;
  options.contentDir = cl.contentDir;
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
        if (!ParseLevels(value, options.firstLevel, options.lastLevel))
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
  int unlocked =
      std::min(std::max(options.prefs->GetInt(PreffsManager::cottonModeLevelsUnlocked), 0), 14);
  if (!levelsGiven) {
    options.firstLevel = unlocked;
  } else if (options.firstLevel > unlocked) {
    // A developer asking for a later level gets it opened, as progress would have.
    std::cout << "opening levels up to " << options.firstLevel + 1 << " for this run\n";
    options.prefs->SetInt(PreffsManager::cottonModeLevelsUnlocked, options.firstLevel);
  }
  return furrow::RunAutoplay(std::move(options), std::cout);
}

// `furrow desktop`, and the default `furrow`: with `fallback`, a missing display runs the
// headless game instead.
int RunDesktopCommand(CommandLine cl, bool fallback) {
  furrow::DesktopOptions options;
  options.contentDir = cl.contentDir;
  options.dataDir = cl.dataDir;
  for (std::size_t i = 0; i < cl.args.size(); ++i) {
    const std::string& a = cl.args[i];
    if (a == "--fresh" || a == "--ads-uncapped") {
      (a == "--fresh" ? options.fresh : options.uncappedAds) = true;
      continue;
    }
    bool known =
        a == "--scene" || a == "--frames" || a == "--screenshot" || a == "--step" || a == "--press";
    if (!known || i + 1 >= cl.args.size()) {
      std::cerr << "furrow desktop: " << a << (known ? " needs a value" : " is not an option")
                << "\n"
                << kUsage;
      return 2;
    }
    const std::string& value = cl.args[++i];
    if (a == "--scene") {
      options.scene = value;
    } else if (a == "--screenshot") {
      options.screenshot = value;
    } else if (a == "--step" || a == "--press") {
      try {
        std::size_t colon = value.find(':');
        if (a == "--step")
          options.step = std::stod(value);
        else if (colon != std::string::npos && colon + 1 < value.size())
          options.presses.push_back({std::stoi(value.substr(0, colon)), value.substr(colon + 1)});
        else
          throw std::invalid_argument(value);
      } catch (const std::exception&) {
        options.step = -1;
      }
      if (options.step < 0 || options.step > 0.1) {
        std::cerr << "furrow desktop: " << a << " " << value << " is not valid\n" << kUsage;
        return 2;
      }
    } else {
      try {
        options.frames = std::stoi(value);
      } catch (const std::exception&) {
        options.frames = 0;
      }
      if (options.frames <= 0) {
        std::cerr << "furrow desktop: --frames " << value << " is not valid\n" << kUsage;
        return 2;
      }
    }
  }
  std::string why;
  if (std::optional<int> result = furrow::DesktopApp::Run(options, std::cout, why)) return *result;
  if (!fallback) {
    std::cerr << "furrow desktop: no window can be opened: " << why << "\n";
    return 1;
  }
  std::cout << "no display (" << why << "); playing headless instead, as furrow autoplay\n";
  cl.args.clear();
  if (options.fresh) cl.args.push_back("--fresh");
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
  std::optional<CommandLine> cl = Parse(argc, argv);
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
    return RunDesktopCommand(*cl, cl->command == "play");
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
