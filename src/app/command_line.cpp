/*
 * Turns the program's arguments into settings in two passes. ParseCommandLine takes out the
 * options that concern the whole program and the command word, and leaves the rest in their order
 * in `args`. ParseDesktopOptions then reads those args for the window. The first pass refuses
 * nothing, so an unknown option travels in `args` until the second pass meets it. An empty result
 * means help was asked for in the first pass and a bad argument in the second.
 */
#include "app/command_line.h"

#include <stdexcept>

namespace furrow {

// Nothing derives this text from the parsers, so an option added or changed there has to be
// written here too. As a raw string it keeps its line breaks and columns.
const char* const kUsage = R"(usage: furrow [--data-dir DIR] [--content DIR] [COMMAND] [ARGS]

commands:
  play                 play the game in a window (the default); without a display, autoplay
  desktop [OPTIONS]    play the game in a window:
      --fresh              start from a fresh store in memory (the saved one is left alone)
      --scene NAME         start in that scene instead of the first one
      --frames N           stop after N frames
      --screenshot FILE    with --frames: write the last frame to FILE as PNG
      --ads-uncapped       every ad fills at once (default: no unasked full-screen ad in the
                           first two minutes of play, then at most one in three minutes)
      --step SECONDS       game time a frame instead of the wall clock (same picture each run)
      --stats              print frames a second, frame time and draw calls once a second
                           (F3 shows the same in the window)
      --msaa auto|0|2|4|8  samples a pixel for the scene's edges (default auto: 4 on a GPU,
                           off on a software rasteriser)
      --press FRAME:PATH   click the button at PATH at that frame (ad-close: close the ad;
                           load:SCENE switches to a scene; PATH:Type.Method[:NUMBER] calls
                           a method of a component there)
  autoplay [OPTIONS]   play the whole road headless, as a player would, and say what happens:
      --fresh              start from a fresh store in memory (the saved one is left alone)
      --levels A-B         play levels A to B (from 1; default: from the next unlocked to the
                           last); a level not yet unlocked is opened for the run
      --vehicle N          the garage vehicle to play with (0, 1 or 2; bought when affordable)
      --ads MODE           fill (default), no-fill, flaky, offline, or capped (as the game in
                           the window: no unasked full-screen ad in the first two minutes,
                           then at most one in three minutes)
      --driver WHO         autopilot (default: reads the level) or guide (reads only the
                           screen's guide, bar and panels, and presses keys)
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

// One walk from left to right: `--content x desktop --fresh` gives contentDir "x", command
// "desktop" and args {"--fresh"}.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  cl.contentDir = FURROW_CONTENT_DIR;
  bool commandSeen = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A last argument has no value to take, so a trailing `--content` fails this test and ends up
    // in `args`.
    if ((a == "--data-dir" || a == "--content") && i + 1 < argc) {
      if (a == "--data-dir")
        cl.dataDir = argv[++i];
      else
        cl.contentDir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      // Help wins wherever it stands, after the command too, unless it is taken as the value of
      // one of the two options above.
      return std::nullopt;
    } else if (!commandSeen && a.rfind("--", 0) != 0) {
      // Later words without dashes, such as a script's file, must not replace the command, so they
      // go to `args`.
      cl.command = a;
      commandSeen = true;
    } else {
      cl.args.push_back(a);
    }
  }
  return cl;
}

// Stops at the first bad argument. `error` is written only then, so it has meaning only when the
// result is empty. A repeated option replaces its earlier value, except --press, which adds to a
// list.
std::optional<DesktopOptions> ParseDesktopOptions(const CommandLine& cl, std::string& error) {
  DesktopOptions options;
  options.contentDir = cl.contentDir;
  options.dataDir = cl.dataDir;
  for (std::size_t i = 0; i < cl.args.size(); ++i) {
    const std::string& a = cl.args[i];
    // The conditional yields the chosen bool member itself, not a copy, so the one assignment sets
    // the right flag.
    if (a == "--fresh" || a == "--ads-uncapped" || a == "--stats") {
      (a == "--fresh"   ? options.fresh
       : a == "--stats" ? options.stats
                        : options.uncappedAds) = true;
      continue;
    }
    bool known = a == "--scene" || a == "--frames" || a == "--screenshot" || a == "--step" ||
                 a == "--press" || a == "--msaa";
    // The two failures share a test: `--frames` as the last argument "needs a value", while
    // `--foo` "is not an option".
    if (!known || i + 1 >= cl.args.size()) {
      error = a + (known ? " needs a value" : " is not an option");
      return std::nullopt;
    }
    // Stepping over the value here keeps the loop from reading it as an option, even when it
    // starts with dashes.
    const std::string& value = cl.args[++i];
    if (a == "--scene") {
      options.scene = value;
    } else if (a == "--msaa") {
      if (value != "auto" && value != "0" && value != "2" && value != "4" && value != "8") {
        error = "--msaa " + value + " is not valid (auto, 0, 2, 4 or 8)";
        return std::nullopt;
      }
      // The check above leaves only digits for stoi, so it cannot throw. "auto" becomes an empty
      // optional, which keeps it apart from an explicit 0.
      options.msaa = value == "auto" ? std::nullopt : std::optional<int>(std::stoi(value));
    } else if (a == "--screenshot") {
      options.screenshot = value;
    } else if (a == "--step" || a == "--press") {
      try {
        // Only the first colon separates: "30:load:Main" is frame 30 and path "load:Main".
        std::size_t colon = value.find(':');
        if (a == "--step")
          options.step = std::stod(value);
        else if (colon != std::string::npos && colon + 1 < value.size())
          options.presses.push_back({std::stoi(value.substr(0, colon)), value.substr(colon + 1)});
        else
          throw std::invalid_argument(value);
      } catch (const std::exception&) {
        // stoi and stod throw on text they cannot read or that overflows. A negative step marks
        // that for both options, and the range check below turns it into an error naming the one
        // at hand.
        options.step = -1;
      }
      if (options.step < 0 || options.step > 0.1) {
        error = a + " " + value + " is not valid";
        return std::nullopt;
      }
    } else {
      try {
        options.frames = std::stoi(value);
      } catch (const std::exception&) {
        // Zero is out of range as well, so an unreadable count and a count below 1 get the same
        // refusal.
        options.frames = 0;
      }
      if (options.frames <= 0) {
        error = "--frames " + value + " is not valid";
        return std::nullopt;
      }
    }
  }
  return options;
}

}  // namespace furrow
