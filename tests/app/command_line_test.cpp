/*
 * Checks how an argument list becomes either a command to run or a text with an exit status. Parse
 * builds an argv as main would receive it and hands it to ParseCommandLine; the result's `run` is
 * filled when there is something to run, and empty for help, the version and refusals. The tests
 * therefore look at `run` first, then at the options inside it or at `text` and `exitStatus`.
 * Refusals end with status 2, help and version with 0.
 */
#include "app/command_line/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace furrow {
namespace {

// Puts the program name in front and a null pointer at the end, as main's argv has; argc is the
// arguments plus one for the name and leaves the null out. The pointers lead into `args`, which is
// usually a temporary that is gone when a test reads the result, so the result must hold strings
// of its own.
ParsedCommandLine Parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"furrow"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(args.size() + 1), argv.data());
}

// Quotes each argument so that an empty one still shows in a failure message: --data-dir, an empty
// string and prefs give " '--data-dir' '' 'prefs'".
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += " '" + a + "'";
  return text;
}

// The line is kept without its line end, which the test adds when it compares.
struct Refusal {
  std::vector<std::string> args;
  std::string line;
};

// Each bad value is one line naming the option, the value and what is allowed, and status 2.
TEST(CommandLine, RefusesEveryLooseValueInOneLine) {
  // A file that exists but is not a folder, for the options that want a folder.
  const std::string aFile = std::string(FURROW_CONTENT_DIR) + "/build.json";
  // Many rows sit just outside a limit. Seed 4294967296 is one more than 32 bits hold, and level
  // 4294967297 would turn into the valid level 1 if it were cut to 32 bits. "1abc", "4x" and
  // "1x:Canvas" start with a good number, so reading must go on to the end of the value. "-1"
  // after an option is taken as its value, not as another option. In the --data-dir and --content
  // rows the option comes before the command, yet the message names the command, so the command
  // has to be known before the value is refused.
  const std::vector<Refusal> refusals{
      {{"autoplay", "--speed", "1abc"},
       "furrow autoplay: --speed \"1abc\" is not valid (0 for as fast as possible, or 0.01 to "
       "1000 times real time)"},
      {{"autoplay", "--speed", "nan"},
       "furrow autoplay: --speed \"nan\" is not valid (0 for as fast as possible, or 0.01 to "
       "1000 times real time)"},
      {{"autoplay", "--speed", "-1"},
       "furrow autoplay: --speed \"-1\" is not valid (0 for as fast as possible, or 0.01 to "
       "1000 times real time)"},
      {{"autoplay", "--vehicle", "1e308"},
       "furrow autoplay: --vehicle \"1e308\" is not valid (0, 1 or 2)"},
      {{"autoplay", "--vehicle", "3"}, "furrow autoplay: --vehicle \"3\" is not valid (0, 1 or 2)"},
      {{"autoplay", "--seed", "-1"},
       "furrow autoplay: --seed \"-1\" is not valid (a whole number from 0 to 4294967295)"},
      {{"autoplay", "--seed", "4294967296"},
       "furrow autoplay: --seed \"4294967296\" is not valid (a whole number from 0 to "
       "4294967295)"},
      {{"autoplay", "--levels", "4294967297"},
       "furrow autoplay: --levels \"4294967297\" is not valid (a level A or levels A-B, counted "
       "from 1)"},
      {{"autoplay", "--levels", "3-2"},
       "furrow autoplay: --levels \"3-2\" is not valid (a level A or levels A-B, counted from 1)"},
      {{"autoplay", "--levels", "0"},
       "furrow autoplay: --levels \"0\" is not valid (a level A or levels A-B, counted from 1)"},
      {{"autoplay", "--levels", "2-"},
       "furrow autoplay: --levels \"2-\" is not valid (a level A or levels A-B, counted from 1)"},
      {{"autoplay", "--step", "0"},
       "furrow autoplay: --step \"0\" is not valid (seconds a frame, more than 0 and up to 0.1)"},
      {{"autoplay", "--ads", "sometimes"},
       "furrow autoplay: --ads \"sometimes\" is not valid (fill, no-fill, flaky, offline or "
       "capped)"},
      {{"autoplay", "--driver", "robot"},
       "furrow autoplay: --driver \"robot\" is not valid (autopilot or guide)"},
      {{"desktop", "--step", "nan"},
       "furrow desktop: --step \"nan\" is not valid (0 for the wall clock, or seconds a frame up "
       "to 0.1)"},
      {{"play", "--step", "0.2"},
       "furrow play: --step \"0.2\" is not valid (0 for the wall clock, or seconds a frame up to "
       "0.1)"},
      {{"desktop", "--msaa", "3"},
       "furrow desktop: --msaa \"3\" is not valid (auto, 0, 2, 4 or 8)"},
      {{"desktop", "--msaa", "4x"},
       "furrow desktop: --msaa \"4x\" is not valid (auto, 0, 2, 4 or 8)"},
      {{"desktop", "--language", "fr"},
       "furrow desktop: --language \"fr\" is not valid (auto, en or de)"},
      {{"desktop", "--frames", "0"},
       "furrow desktop: --frames \"0\" is not valid (a whole number of frames, 1 or more)"},
      {{"desktop", "--frames", "99999999999"},
       "furrow desktop: --frames \"99999999999\" is not valid (a whole number of frames, 1 or "
       "more)"},
      {{"desktop", "--press", "5"},
       "furrow desktop: --press \"5\" is not valid (FRAME:PATH, a frame from 1 and a button's "
       "path)"},
      {{"desktop", "--press", "1x:Canvas"},
       "furrow desktop: --press \"1x:Canvas\" is not valid (FRAME:PATH, a frame from 1 and a "
       "button's "
       "path)"},
      {{"desktop", "--press", "0:Canvas"},
       "furrow desktop: --press \"0:Canvas\" is not valid (FRAME:PATH, a frame from 1 and a "
       "button's path)"},
      {{"desktop", "--scene", ""}, "furrow desktop: --scene \"\" is not valid (a scene's name)"},
      {{"--data-dir", "", "prefs"},
       "furrow prefs: --data-dir \"\" is not valid (a folder, or a path where one can be made)"},
      {{"--data-dir", aFile, "prefs"},
       "furrow prefs: --data-dir \"" + aFile +
           "\" is not valid (a folder, or a path where one can be made)"},
      {{"--content", aFile, "check-content"},
       "furrow check-content: --content \"" + aFile + "\" is not valid (an existing folder)"},
      {{"--content", "/nonexistent/furrow", "autoplay"},
       "furrow autoplay: --content \"/nonexistent/furrow\" is not valid (an existing folder)"},
      // What reaches the terminal is escaped.
      {{"autoplay", "--speed", "1\x1b[2J"},
       "furrow autoplay: --speed \"1\\x1b[2J\" is not valid (0 for as fast as possible, or 0.01 "
       "to 1000 times real time)"},
      {{"prefs", "extra"}, "furrow prefs: \"extra\" is not expected after furrow prefs"},
      {{"bogus"},
       "furrow: \"bogus\" is not a command (play, desktop, autoplay, script, check-content, "
       "prefs, reset)"},
      {{"--fresh"}, "furrow: --fresh is not an option of furrow"},
      {{"autoplay", "--msaa", "4"}, "furrow autoplay: --msaa is not an option of furrow autoplay"},
      {{"autoplay", "--speed"}, "furrow autoplay: --speed needs a value"},
      {{"autoplay", "--seed", "1", "--seed", "2"},
       "furrow autoplay: --seed is given more than once"},
      {{"script"}, "furrow script: FILE is required"},
  };
  // All rows run even when one fails, since the checks are EXPECTs that print the arguments
  // concerned.
  for (const Refusal& refusal : refusals) {
    ParsedCommandLine parsed = Parse(refusal.args);
    EXPECT_FALSE(parsed.run) << Joined(refusal.args);
    EXPECT_EQ(parsed.exitStatus, 2) << Joined(refusal.args);
    // Comparing the whole text also shows that nothing follows the one line, such as a second
    // complaint or a usage text.
    EXPECT_EQ(parsed.text, refusal.line + "\n") << Joined(refusal.args);
  }
}

// The seed is the largest value allowed, 4294967295, which does not fit a signed 32-bit int and so
// must be read as unsigned.
TEST(CommandLine, ReadsEveryAutoplayOptionWhole) {
  ParsedCommandLine parsed =
      Parse({"autoplay", "--fresh", "--levels", "3-5", "--vehicle", "2", "--ads", "flaky",
             "--driver", "guide", "--step", "0.05", "--speed", "1.5", "--seed", "4294967295"});
  // Must be an ASSERT, because `run` is dereferenced next; on failure the message shows the
  // parser's refusal.
  ASSERT_TRUE(parsed.run) << parsed.text;
  // Refers into `parsed`, so it must not be used once `parsed` is assigned again below; the later
  // checks go through `parsed.run`.
  const CommandLine& cl = *parsed.run;
  EXPECT_EQ(cl.command, "autoplay");
  EXPECT_TRUE(cl.autoplayFresh);
  // The range is optional, so its presence is checked before its ends are read.
  ASSERT_TRUE(cl.levels);
  EXPECT_EQ(cl.levels->first, 3);
  EXPECT_EQ(cl.levels->last, 5);
  EXPECT_EQ(cl.autoplay.vehicle, 2);
  EXPECT_EQ(cl.autoplay.ads, AutoplayOptions::Ads::Flaky);
  EXPECT_EQ(cl.autoplay.driver, AutoplayOptions::Driver::Guide);
  EXPECT_DOUBLE_EQ(cl.autoplay.step, 0.05);
  EXPECT_DOUBLE_EQ(cl.autoplay.speed, 1.5);
  EXPECT_EQ(cl.autoplay.seed, 4294967295u);

  // A single level is a range with equal ends: "7" gives first 7 and last 7.
  parsed = Parse({"autoplay", "--levels", "7"});
  ASSERT_TRUE(parsed.run) << parsed.text;
  EXPECT_EQ(parsed.run->levels->first, 7);
  EXPECT_EQ(parsed.run->levels->last, 7);
  // The flag was set by the previous parse; each call has to start from the defaults.
  EXPECT_FALSE(parsed.run->autoplayFresh);
}

TEST(CommandLine, ReadsTheWindowsOptionsAndTheSharedOnesOnEitherSideOfTheCommand) {
  // --data-dir and -q stand before the command here, while -v and --content follow it in the
  // second parse. --press may be repeated and collects its values, unlike --seed, whose second use
  // is refused.
  ParsedCommandLine parsed = Parse({"--data-dir",
                                    "/tmp/furrow-nowhere",
                                    "-q",
                                    "desktop",
                                    "--fresh",
                                    "--press",
                                    "3:Canvas/Play",
                                    "--press",
                                    "4:ad-close",
                                    "--msaa",
                                    "8",
                                    "--language",
                                    "de",
                                    "--step",
                                    "0",
                                    "--frames",
                                    "10",
                                    "--screenshot",
                                    "shot.png",
                                    "--stats",
                                    "--ads-uncapped",
                                    "--scene",
                                    "Garage"});
  ASSERT_TRUE(parsed.run) << parsed.text;
  const CommandLine& cl = *parsed.run;
  EXPECT_EQ(cl.command, "desktop");
  // -q raises the threshold to Warning; the second parse shows -v lowering it to Debug, and a run
  // with neither flag stays at Info.
  EXPECT_EQ(cl.logLevel, LogLevel::Warning);
  EXPECT_EQ(cl.desktop.dataDir, "/tmp/furrow-nowhere");
  EXPECT_TRUE(cl.desktop.fresh);
  // The count is asserted first because the elements are indexed below. The presses keep the order
  // in which they were given.
  ASSERT_EQ(cl.desktop.presses.size(), 2u);
  // "3:Canvas/Play" is split at the colon into frame 3 and the target "Canvas/Play".
  EXPECT_EQ(cl.desktop.presses[0].frame, 3);
  EXPECT_EQ(cl.desktop.presses[0].target, "Canvas/Play");
  EXPECT_EQ(cl.desktop.presses[1].target, "ad-close");
  EXPECT_EQ(cl.desktop.msaa, 8);
  EXPECT_EQ(cl.desktop.language, "de");
  // Zero is allowed here, where it means the wall clock, although autoplay refuses it.
  EXPECT_EQ(cl.desktop.step, 0);
  EXPECT_EQ(cl.desktop.frames, 10);
  EXPECT_EQ(cl.desktop.screenshot, "shot.png");
  EXPECT_TRUE(cl.desktop.stats);
  EXPECT_TRUE(cl.desktop.uncappedAds);
  EXPECT_EQ(cl.desktop.scene, "Garage");

  parsed = Parse({"desktop", "--msaa", "auto", "-v", "--content", FURROW_CONTENT_DIR});
  ASSERT_TRUE(parsed.run) << parsed.text;
  // "auto" is stored as no value at all, so it cannot be confused with an explicit 0. A language
  // that was not given is empty in the same way.
  EXPECT_EQ(parsed.run->desktop.msaa, std::nullopt);
  EXPECT_EQ(parsed.run->desktop.language, std::nullopt);
  EXPECT_EQ(parsed.run->logLevel, LogLevel::Debug);
  EXPECT_EQ(parsed.run->desktop.contentDir, FURROW_CONTENT_DIR);
}

TEST(CommandLine, ReadsTheOtherCommands) {
  // With no arguments at all, the command falls back to play.
  ParsedCommandLine parsed = Parse({});
  ASSERT_TRUE(parsed.run) << parsed.text;
  EXPECT_EQ(parsed.run->command, "play");
  EXPECT_EQ(parsed.run->logLevel, LogLevel::Info);

  // Every word after script is taken as a file, in the order given; at least one is required.
  parsed = Parse({"script", "a.scenario", "b.scenario"});
  ASSERT_TRUE(parsed.run) << parsed.text;
  EXPECT_EQ(parsed.run->scripts, (std::vector<std::string>{"a.scenario", "b.scenario"}));

  parsed = Parse({"reset", "--yes"});
  ASSERT_TRUE(parsed.run) << parsed.text;
  EXPECT_TRUE(parsed.run->yes);

  // These commands need nothing more. Even reset without --yes is accepted by the parser, which
  // only records whether the flag was there.
  for (const char* command : {"prefs", "check-content", "reset"}) {
    parsed = Parse({command});
    ASSERT_TRUE(parsed.run) << command << ": " << parsed.text;
    EXPECT_EQ(parsed.run->command, command);
  }
}

TEST(CommandLine, HelpIsPerCommandAndTheVersionIsOneLine) {
  ParsedCommandLine parsed = Parse({"autoplay", "--help"});
  // An empty `run` alone does not mean an error; the status of 0 tells help from a refusal.
  EXPECT_FALSE(parsed.run);
  EXPECT_EQ(parsed.exitStatus, 0);
  EXPECT_NE(parsed.text.find("--levels"), std::string::npos) << parsed.text;
  // --msaa belongs to the window's commands, so autoplay's help must leave it out.
  EXPECT_EQ(parsed.text.find("--msaa"), std::string::npos) << parsed.text;

  parsed = Parse({"--help"});
  EXPECT_EQ(parsed.exitStatus, 0);
  // The general help has to name each command as well as the shared options.
  for (const char* command : {"play", "desktop", "autoplay", "script", "check-content", "prefs",
                              "reset", "--data-dir", "-v", "-q", "--version"})
    EXPECT_NE(parsed.text.find(command), std::string::npos) << command << " in\n" << parsed.text;

  parsed = Parse({"--version"});
  EXPECT_FALSE(parsed.run);
  EXPECT_EQ(parsed.exitStatus, 0);
  // "furrow MAJOR.MINOR.PATCH", one line.
  ASSERT_EQ(parsed.text.rfind("furrow ", 0), 0u) << parsed.text;
  // Skips the seven characters of "furrow ", leaving the number and the line end.
  const std::string version = parsed.text.substr(7);
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << parsed.text;
  // The first character that is neither digit nor dot must be the last one. For "1.2.3\n" that is
  // index 5 of 6 characters, so no suffix or second line can slip in.
  EXPECT_EQ(version.find_first_not_of("0123456789."), version.size() - 1) << parsed.text;
  EXPECT_EQ(version.back(), '\n');
}

}  // namespace
}  // namespace furrow
