/*
 * Declares the commands and options to CLI11 and turns the outcome into a ParsedCommandLine. The
 * option callbacks write straight into one CommandLine while app.parse runs, and a value that
 * fails its check throws out of the callback and ends the parse. Words that no option or command
 * claimed are gathered afterwards and refused in the same one-line form. Only when nothing was
 * refused are the shared folders copied into the window's and autoplay's settings and the result
 * handed over as a command to run.
 */
#include "app/command_line/command_line.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/command_line/content_location.h"
#include "app/command_line/option_values.h"

namespace furrow {

namespace {

using Ads = AutoplayOptions::Ads;

// A value is refused from inside the parser, so the refusal ends parsing like CLI11's own.
[[noreturn]] void Refuse(const std::string& option, const std::string& value,
                         const std::string& allowed) {
  // ValidationError is a CLI::ParseError, so the last handler in ParseCommandLine catches it and
  // gives exit status 2.
  throw CLI::ValidationError(RefusedValue(option, value, allowed));
}

// Adds an option whose value `read` turns into the setting; `read` refuses a bad one.
CLI::Option* AddValue(CLI::App& app, const std::string& name, const std::string& typeName,
                      const std::string& help, std::function<void(const std::string&)> read) {
  // The type name is only the label in the help; the checking is left to `read`. As the option
  // takes a single string, giving it twice is an error of CLI11's, which Plain rewords.
  return app.add_option_function<std::string>(name, std::move(read), help)->type_name(typeName);
}

// Both bounds are inclusive and must fit an int. The number is compared as a long long before it
// is narrowed, so "3000000000" is refused against INT_MAX instead of wrapping.
int WholeInteger(const std::string& option, const std::string& value, long long least,
                 long long most, const std::string& allowed) {
  std::optional<long long> n = ReadWholeInteger(value);
  if (!n || *n < least || *n > most) Refuse(option, value, allowed);
  return static_cast<int>(*n);
}

// A folder to keep data in: a path that names something, and not an existing file.
void ReadDataFolder(const std::string& value, std::string& folder) {
  // With an error code these calls do not throw a filesystem_error, which is no ParseError and
  // would get past the handlers in ParseCommandLine.
  std::error_code ec;
  if (value.empty() ||
      (std::filesystem::exists(value, ec) && !std::filesystem::is_directory(value, ec)))
    Refuse("--data-dir", value, "a folder, or a path where one can be made");
  folder = value;
}

// Refuses only an empty text. Whether the scene exists or the file can be written is not looked at
// here.
void ReadText(const std::string& option, const std::string& value, const std::string& allowed,
              std::string& text) {
  if (value.empty()) Refuse(option, value, allowed);
  text = value;
}

// "A" or "A-B", whole numbers from 1 with A <= B.
LevelRange ReadLevels(const std::string& value) {
  // "3" has no dash, so both ends are 3; "2-5" gives 2 and 5. "-3" has an empty first part, which
  // is no number, and "5-2" fails because the last lies before the first.
  const std::string allowed = "a level A or levels A-B, counted from 1";
  const std::size_t dash = value.find('-');
  std::optional<long long> first = ReadWholeInteger(value.substr(0, dash));
  std::optional<long long> last =
      dash == std::string::npos ? first : ReadWholeInteger(value.substr(dash + 1));
  // Testing the last level against INT_MAX covers the first too, since the first is not greater by
  // then.
  if (!first || !last || *first < 1 || *last < *first || *last > INT_MAX)
    Refuse("--levels", value, allowed);
  return {static_cast<int>(*first), static_cast<int>(*last), value};
}

// 0 for the wall clock, or seconds a frame up to 0.1 (`zeroAllowed` for the window only).
double ReadStep(const std::string& value, bool zeroAllowed) {
  // ReadWholeReal has already dropped nan, which would otherwise slip through, as its comparisons
  // with 0 and 0.1 are all false. "0.1" is accepted for both commands, "0" only where
  // `zeroAllowed` is set.
  std::optional<double> step = ReadWholeReal(value);
  if (!step || *step < 0 || (*step == 0 && !zeroAllowed) || *step > 0.1)
    Refuse("--step", value,
           zeroAllowed ? "0 for the wall clock, or seconds a frame up to 0.1"
                       : "seconds a frame, more than 0 and up to 0.1");
  return *step;
}

// The callbacks hold references to `options` and run during app.parse, after this function has
// returned. The object passed in must therefore outlive the parse and stay where it is.
void AddDesktopOptions(CLI::App& command, DesktopOptions& options) {
  command.add_flag("--fresh", options.fresh,
                   "start from a fresh store in memory (the saved one is left alone)");
  AddValue(command, "--scene", "NAME", "start in that scene instead of the first one",
           [&](const std::string& v) { ReadText("--scene", v, "a scene's name", options.scene); });
  AddValue(command, "--frames", "N", "stop after N frames", [&](const std::string& v) {
    options.frames = WholeInteger("--frames", v, 1, INT_MAX, "a whole number of frames, 1 or more");
  });
  AddValue(command, "--screenshot", "FILE", "with --frames: write the last frame to FILE as PNG",
           [&](const std::string& v) {
             ReadText("--screenshot", v, "a file's path", options.screenshot);
           });
  command.add_flag("--ads-uncapped", options.uncappedAds,
                   "every ad fills at once (default: no unasked full-screen ad in the first two "
                   "minutes of play, then at most one in three minutes)");
  AddValue(command, "--step", "SECONDS",
           "game time a frame instead of the wall clock (same picture each run)",
           [&](const std::string& v) { options.step = ReadStep(v, true); });
  command.add_flag("--stats", options.stats,
                   "print frames a second, frame time and draw calls once a second (F3 shows "
                   "the same in the window)");
  AddValue(command, "--msaa", "auto|0|2|4|8",
           "samples a pixel for the scene's edges (default auto: 4 on a GPU, off on a "
           "software rasteriser)",
           [&](const std::string& v) {
             // "auto" empties the optional, so that no fixed number is set; 0 is stored as a
             // choice of its own.
             if (v == "auto") return options.msaa.reset();
             std::optional<long long> n = ReadWholeInteger(v);
             if (!n || (*n != 0 && *n != 2 && *n != 4 && *n != 8))
               Refuse("--msaa", v, "auto, 0, 2, 4 or 8");
             options.msaa = static_cast<int>(*n);
           });
  AddValue(command, "--language", "auto|en|de",
           "the language of the texts instead of the settings' (auto: the system's)",
           [&](const std::string& v) {
             // "auto" is stored as a word like the other two and is not resolved to a language
             // here.
             if (v != "auto" && v != "en" && v != "de") Refuse("--language", v, "auto, en or de");
             options.language = v;
           });
  // The vector lets --press be repeated, and the callback receives the values together. Without
  // allow_extra_args(false) one --press would go on taking the words after it as further values.
  command
      .add_option_function<std::vector<std::string>>(
          "--press",
          [&](const std::vector<std::string>& values) {
            const std::string allowed = "FRAME:PATH, a frame from 1 and a button's path";
            for (const std::string& v : values) {
              // The first colon ends the frame, so "120:Shop:Button.Click" is frame 120 with path
              // "Shop:Button.Click". Without a colon substr returns the whole text, and a bare
              // "120" would read as a good frame; that is why the missing colon is tested on its
              // own.
              const std::size_t colon = v.find(':');
              std::optional<long long> frame = ReadWholeInteger(v.substr(0, colon));
              if (colon == std::string::npos || colon + 1 == v.size() || !frame || *frame < 1 ||
                  *frame > INT_MAX)
                Refuse("--press", v, allowed);
              options.presses.push_back({static_cast<int>(*frame), v.substr(colon + 1)});
            }
          },
          "click the button at PATH at that frame (ad-close: close the ad; load:SCENE switches "
          "to a scene; PATH:Type.Method[:NUMBER] calls a method of a component there); may be "
          "given again")
      ->type_name("FRAME:PATH")
      ->allow_extra_args(false);
}

// Takes the whole CommandLine because --fresh and --levels are stored beside the AutoplayOptions,
// not in them. The levels stay as the player counts them, from 1; firstLevel and lastLevel are
// left alone here.
void AddAutoplayOptions(CLI::App& command, CommandLine& cl) {
  AutoplayOptions& options = cl.autoplay;
  command.add_flag("--fresh", cl.autoplayFresh,
                   "start from a fresh store in memory (the saved one is left alone)");
  command.add_flag("--check-banners", options.checkBanners,
                   "at every frame, fail the road when a control or text lies within 8 dp of a "
                   "showing banner (at 16:9, 19.5:9 and 4:3)");
  AddValue(command, "--levels", "A-B",
           "play levels A to B (from 1; default: from the next unlocked to the last); a level "
           "not yet unlocked is opened for the run",
           [&](const std::string& v) { cl.levels = ReadLevels(v); });
  AddValue(command, "--vehicle", "N",
           "the garage vehicle to play with (0, 1 or 2; bought when affordable)",
           [&](const std::string& v) {
             options.vehicle = WholeInteger("--vehicle", v, 0, 2, "0, 1 or 2");
           });
  AddValue(command, "--ads", "MODE",
           "fill (default), no-fill, flaky, offline, or capped (as the game in the window: no "
           "unasked full-screen ad in the first two minutes, then at most one in three)",
           [&](const std::string& v) {
             // A match assigns the mode and leaves the callback at once, so the refusal after the
             // loop is reached only when no name fits.
             static const std::vector<std::pair<std::string, Ads>> modes{{"fill", Ads::Fill},
                                                                         {"no-fill", Ads::NoFill},
                                                                         {"flaky", Ads::Flaky},
                                                                         {"offline", Ads::Offline},
                                                                         {"capped", Ads::Capped}};
             for (const auto& [name, mode] : modes)
               if (v == name) return void(options.ads = mode);
             Refuse("--ads", v, "fill, no-fill, flaky, offline or capped");
           });
  AddValue(command, "--driver", "WHO",
           "autopilot (default: reads the level) or guide (reads only the screen's guide, bar "
           "and panels, and presses keys)",
           [&](const std::string& v) {
             if (v == "autopilot")
               options.driver = AutoplayOptions::Driver::Autopilot;
             else if (v == "guide")
               options.driver = AutoplayOptions::Driver::Guide;
             else
               Refuse("--driver", v, "autopilot or guide");
           });
  AddValue(command, "--step", "SECONDS", "game time a frame (default 0.02)",
           [&](const std::string& v) { options.step = ReadStep(v, false); });
  AddValue(command, "--speed", "X", "0 as fast as possible (default), 1 real time, 2 twice that",
           [&](const std::string& v) {
             std::optional<double> speed = ReadWholeReal(v);
             // 0 stands apart from the range: it is accepted, while 0.005 and -1 are refused.
             if (!speed || (*speed != 0 && (*speed < 0.01 || *speed > 1000)))
               Refuse("--speed", v, "0 for as fast as possible, or 0.01 to 1000 times real time");
             options.speed = *speed;
           });
  AddValue(command, "--seed", "N", "for flaky ads", [&](const std::string& v) {
    std::optional<long long> seed = ReadWholeInteger(v);
    // Reading into a signed, wider type lets "-1" and "4294967296" be seen and refused, so the
    // cast below loses nothing.
    if (!seed || *seed < 0 || *seed > UINT_MAX)
      Refuse("--seed", v, "a whole number from 0 to " + std::to_string(UINT_MAX));
    options.seed = static_cast<unsigned>(*seed);
  });
}

// CLI11's own messages for a missing or repeated value ("--speed: 1 required X missing",
// "--seed: At Most 1 required but received 2"), said as the refusals are.
std::string Plain(const std::string& message) {
  // "--speed: 1 required X missing" splits into "--speed" and the rest, and becomes "--speed needs
  // a value". The match is on CLI11's wording, so a message phrased in another way comes back
  // unchanged, as do those that do not start with an option.
  const std::size_t colon = message.find(": ");
  if (message.rfind('-', 0) != 0 || colon == std::string::npos) return message;
  const std::string option = message.substr(0, colon);
  const std::string rest = message.substr(colon + 2);
  if (rest.find(" required ") != std::string::npos && rest.ends_with(" missing"))
    return option + " needs a value";
  if (rest.rfind("At Most ", 0) == 0) return option + " is given more than once";
  return message;
}

// What is left over once every command and option has taken its own.
std::string Leftover(const CLI::App& app, const std::vector<std::string>& left,
                     const std::string& command) {
  // `left` must not be empty. Only its first word is reported, and the dash is tested first, so
  // `furrow --foo` is called an unknown option and not an unknown command. `furrow fly` gives "not
  // a command", and `furrow prefs x` says "x" is not expected after furrow prefs.
  if (left.front().rfind('-', 0) == 0) return left.front() + " is not an option of " + command;
  if (app.get_subcommands().empty())
    return "\"" + left.front() +
           "\" is not a command (play, desktop, autoplay, script, check-content, prefs, reset)";
  return "\"" + left.front() + "\" is not expected after " + command;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine cl;
  // Set before the parse so that --content can replace it.
  cl.contentDir = DefaultContentDir();
  CLI::App app("Furrow, a farming game. Without a command it plays in a window.", "furrow");
  // The two strings are joined by the compiler, so FURROW_VERSION has to be a string literal.
  app.set_version_flag("--version", "furrow " FURROW_VERSION);
  app.require_subcommand(0, 1);
  // Commands copy this setting and the next from the app when they are added, so both calls must
  // come before the first add_subcommand.
  app.fallthrough();   // the options before the command are taken after it too
  app.allow_extras();  // and what none takes is refused below, in words
  app.get_formatter()->label("SUBCOMMAND", "COMMAND");
  app.footer(
      "The saved values live in DIR/prefs.sqlite; DIR is --data-dir, $FURROW_DATA_DIR,\n"
      "$XDG_DATA_HOME/furrow or ~/.local/share/furrow. furrow COMMAND --help lists a\n"
      "command's options.");
  // emplace makes the optional hold an empty string before the value is checked. That does no harm
  // on a refusal, because `cl` is then dropped.
  AddValue(app, "--data-dir", "DIR", "the folder of the saved values (see below)",
           [&](const std::string& v) { ReadDataFolder(v, cl.dataDir.emplace()); });
  AddValue(app, "--content", "DIR", "the game's content folder (default: the installed one)",
           [&](const std::string& v) {
             std::error_code ec;
             if (!std::filesystem::is_directory(v, ec))
               Refuse("--content", v, "an existing folder");
             cl.contentDir = v;
           });
  // Kept so that --quiet can exclude it; giving both is a parse error, and their order cannot
  // decide the level.
  CLI::Option* verbose = app.add_flag_callback(
      "-v,--verbose", [&] { cl.logLevel = LogLevel::Debug; }, "log debug lines too");
  app.add_flag_callback(
         "-q,--quiet", [&] { cl.logLevel = LogLevel::Warning; }, "log only warnings and errors")
      ->excludes(verbose);

  // play and desktop fill the same DesktopOptions. They cannot mix, since at most one command is
  // accepted.
  CLI::App* play = app.add_subcommand("play", "play the game in a window (the default)");
  AddDesktopOptions(*play, cl.desktop);
  CLI::App* desktop = app.add_subcommand("desktop", "play the game in a window");
  AddDesktopOptions(*desktop, cl.desktop);
  CLI::App* autoplay = app.add_subcommand(
      "autoplay", "play the whole road headless, as a player would, and say what happens");
  AddAutoplayOptions(*autoplay, cl);
  CLI::App* script = app.add_subcommand(
      "script", "run scenario scripts against the real scenes; non-zero if one fails");
  // Takes one or more files, in the order given; none at all is a parse error.
  script->add_option("FILE", cl.scripts, "a scenario script")->required();
  app.add_subcommand("check-content", "read every scene, part and template and list every problem");
  app.add_subcommand("prefs", "print the saved values as KEY=VALUE lines");
  CLI::App* reset = app.add_subcommand("reset", "erase the saved values (asks first)");
  reset->add_flag("--yes", cl.yes, "do not ask");

  // With a filter get_subcommands returns the declared commands that pass it, here all of them.
  // Without one it returns those met on the command line, as used below.
  for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    command->group("Commands");
  // Names the command for the messages. It has to be called after the parse has begun, because
  // until then no command counts as met and the result is plain "furrow".
  auto commandName = [&] {
    return app.get_subcommands().empty() ? std::string("furrow")
                                         : "furrow " + app.get_subcommands().front()->get_name();
  };
  // The help and version requests are ParseErrors too, so their handlers must come first, or they
  // would be printed as refusals with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Once a command has been met, help() gives that command's help instead of the program's.
    return {std::nullopt, app.help(), 0};
  } catch (const CLI::CallForVersion& e) {
    return {std::nullopt, std::string(e.what()) + "\n", 0};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, commandName() + ": " + Plain(e.what()) + "\n", 2};
  }
  // As extras are allowed, parse does not throw for them and they have to be asked for. `true`
  // includes the words left over inside the command.
  std::vector<std::string> left = app.remaining(true);
  if (!left.empty())
    return {std::nullopt, commandName() + ": " + Leftover(app, left, commandName()) + "\n", 2};
  // Without a command the default "play" stays.
  if (!app.get_subcommands().empty()) cl.command = app.get_subcommands().front()->get_name();
  // Copied only now, because --content and --data-dir may also stand after the command.
  cl.desktop.contentDir = cl.autoplay.contentDir = cl.contentDir;
  cl.desktop.dataDir = cl.dataDir;
  // The autoplay options own their store through a unique_ptr, so a CommandLine can be moved but
  // not copied.
  return {std::move(cl), "", 0};
}

}  // namespace furrow
